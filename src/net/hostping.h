/*
 * Wraps one IcmpEcho: settings, Ping and the error text pass straight through, and its
 * notifications leave as this component's signals.
 */
#pragma once

#include "icmpecho.h"

namespace vordana::net {

// The echo component the windows hold: it owns one IcmpEcho, forwards its
// settings and passes its notifications on as signals.
class HostPing : public QObject {
    Q_OBJECT
public:
    // Without an explicit way, uses what availableEchoWay returns.
    explicit HostPing(QObject *parent = nullptr) : HostPing(availableEchoWay(), parent) {}
    explicit HostPing(EchoWay way, QObject *parent = nullptr);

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
    // Direct access for anything the forwarders here do not cover.
    IcmpEcho &Icmp() { return icmp_; }

    int Ping() { return icmp_.Ping(); }
    QString ErrorString() const { return icmp_.ErrorString(); }

signals:
    void OnDisplay(QObject *sender, vordana::net::IcmpEcho *icmp, const QString &message);
    void OnEchoRequest(QObject *sender, vordana::net::IcmpEcho *icmp);
    // The third value is the count that IcmpEcho's EchoReply delivers.
    void OnEchoReply(QObject *sender, vordana::net::IcmpEcho *icmp, int error);
    void OnDnsLookupDone(QObject *sender, int error);

private:
    // A member, so it lives exactly as long as the component that connects to it in its
    // constructor.
    IcmpEcho icmp_;
};

} // namespace vordana::net
