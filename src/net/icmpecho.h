#pragma once

#include <QObject>
#include <QString>
#include <netinet/in.h>

namespace vordana::net {

// How an echo is sent. Linux lets an ordinary user send ICMP only through a
// ping socket, and only when the system's ping group allows it; a raw
// socket needs the right to open one. Without either, a TCP connection to
// port 80 of the host (StandInPort) stands in for the echo.
enum class EchoWay { PingSocket, RawSocket, TcpConnect };

// The first way this process is allowed to use.
EchoWay availableEchoWay();

// The header of the last reply, as the echo reports it.
struct IcmpReply {
    QString address; // dotted form of the replying address
    int status = 0;
    int roundTripTime = 0; // milliseconds
    int dataSize = 0;
};

// One ICMP echo request at a time to one address, blocking for at most
// Timeout milliseconds. The address is resolved once per changed text.
class IcmpEcho : public QObject {
    Q_OBJECT
public:
    explicit IcmpEcho(EchoWay way = availableEchoWay(), QObject *parent = nullptr);

    EchoWay Way() const { return way_; }
    QString Address() const { return address_; }
    void SetAddress(const QString &address);
    int Size() const { return size_; }
    void SetSize(int bytes) { size_ = qBound(0, bytes, 65500); }
    int Timeout() const { return timeout_; }
    void SetTimeout(int milliseconds) { timeout_ = milliseconds; }
    int TTL() const { return ttl_; }
    void SetTTL(int ttl) { ttl_ = ttl; }
    // IP header flags; 2 forbids fragmenting.
    int Flags() const { return flags_; }
    void SetFlags(int flags) { flags_ = flags; }
    // The port whose accepted connection counts as an echo (TcpConnect only).
    quint16 StandInPort() const { return standInPort_; }
    void SetStandInPort(quint16 port) { standInPort_ = port; }

    QString HostName() const { return hostName_; }
    QString HostIP() const { return hostIP_; }
    int LastError() const { return lastError_; }
    const IcmpReply &Reply() const { return reply_; }

    // Sends one echo and returns the number of replies (0 or 1).
    int Ping();
    QString ErrorString() const { return StatusText(lastError_); }
    static QString StatusText(int code);

signals:
    void Display(const QString &text);
    void EchoRequest();
    void EchoReply(int replies);
    void DnsLookupDone(int error);

private:
    void resolve();
    int socketEcho(const QByteArray &data);
    int tcpEcho();

    EchoWay way_;
    QString address_;
    bool resolved_ = false;
    in_addr ip_{};
    QString hostName_;
    QString hostIP_;
    int size_ = 56;
    int timeout_ = 4000;
    int ttl_ = 64;
    int flags_ = 0;
    quint16 standInPort_ = 80;
    int lastError_ = 0;
    IcmpReply reply_;
    quint16 sequence_ = 0;
};

} // namespace vordana::net
