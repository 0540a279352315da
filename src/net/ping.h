/*
 * Wraps one TICMP in a QObject whose accessors pass straight through to it. Its signals repeat the
 * TICMP's signals with the sender added, as wired in the constructor.
 */
#pragma once

#include "icmp.h"

namespace vordana::net {

// The echo component the windows hold: it owns one TICMP, forwards its
// settings and passes its notifications on as signals.
class TPing : public QObject {
    Q_OBJECT
public:
    // Without a given way, availableEchoWay probes at construction for the way this process may
    // use.
    explicit TPing(QObject *parent = nullptr) : TPing(availableEchoWay(), parent) {}
    explicit TPing(EchoWay way, QObject *parent = nullptr);

    QString Address() const { return icmp_.Address(); }
    void SetAddress(const QString &address) { icmp_.SetAddress(address); }
    int Size() const { return icmp_.Size(); }
    void SetSize(int bytes) { icmp_.SetSize(bytes); }
    int Timeout() const { return icmp_.Timeout(); }
    void SetTimeout(int milliseconds) { icmp_.SetTimeout(milliseconds); }
    int TTL() const { return icmp_.TTL(); }
    void SetTTL(int ttl) { icmp_.SetTTL(ttl); }
    int Flags() const { return icmp_.Flags(); }
    void SetFlags(int flags) { icmp_.SetFlags(flags); }
    EchoWay Way() const { return icmp_.Way(); }
    // Settings and results that have no forwarder here are reached through the TICMP itself.
    TICMP &Icmp() { return icmp_; }

    int Ping() { return icmp_.Ping(); }
    QString ErrorString() const { return icmp_.ErrorString(); }

signals:
    void OnDisplay(QObject *sender, vordana::net::TICMP *icmp, const QString &message);
    void OnEchoRequest(QObject *sender, vordana::net::TICMP *icmp);
    // The int is the reply count carried by the TICMP's EchoReply.
    void OnEchoReply(QObject *sender, vordana::net::TICMP *icmp, int error);
    void OnDnsLookupDone(QObject *sender, int error);

private:
    TICMP icmp_;
};

} // namespace vordana::net
