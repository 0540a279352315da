/*
 * Sends one echo to an IPv4 host and waits for the answer, in the way fixed at construction: an
 * ICMP echo over a ping socket, the same over a raw socket, or a TCP connect. Ping resolves the
 * address text when it has changed and builds the echo data. It then hands over to socketEcho or
 * tcpEcho, which leave the outcome in lastError_ and fill reply_ on success. Every socket is held
 * by Socket, so each return path closes it, and StatusText turns the icmpstatus codes into texts.
 */
#include "icmpecho.h"

#include "icmpstatus.h"

#include <QElapsedTimer>
#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vordana::net {

namespace {

// Written at the start of every echo's data, so a capture shows who sent it.
const QByteArray echoText = QByteArrayLiteral("Vordana echo request");

// Closes a socket when it goes out of scope.
class Socket {
public:
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // Copying is deleted so that each descriptor has exactly one owner and is closed once.
    Socket(const Socket &) = delete;
    Socket &operator=(const Socket &) = delete;
    int fd() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

private:
    int fd_;
};

// The Internet checksum is the complemented one's-complement sum of 16-bit words. Here pairs are
// read low byte first, and the caller stores the result low byte first. The bytes still come out
// right in network order, because that sum does not depend on byte order. An odd last byte counts
// as a word padded with zero. The fold adds carries back in until the sum fits 16 bits, so 0x1fffe
// becomes 0xffff.
quint16 checksum(const QByteArray &packet)
{
    quint32 sum = 0;
    const auto *bytes = reinterpret_cast<const quint8 *>(packet.constData());
    for (qsizetype i = 0; i + 1 < packet.size(); i += 2)
        sum += quint32(bytes[i] | bytes[i + 1] << 8);
    if (packet.size() % 2)
        sum += bytes[packet.size() - 1];
    while (sum >> 16)
        sum = (sum & 0xffff) + (sum >> 16);
    return quint16(~sum);
}

} // namespace

// Each probe opens a socket and closes it at once through the temporary Socket. The first kind the
// system grants wins, and TcpConnect is left when neither ICMP socket can be opened.
EchoWay availableEchoWay()
{
    if (Socket(::socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP)).valid())
        return EchoWay::PingSocket;
    if (Socket(::socket(AF_INET, SOCK_RAW, IPPROTO_ICMP)).valid())
        return EchoWay::RawSocket;
    return EchoWay::TcpConnect;
}

IcmpEcho::IcmpEcho(EchoWay way, QObject *parent) : QObject(parent), way_(way) {}

void IcmpEcho::SetAddress(const QString &address)
{
    // The same text keeps the earlier resolution. Any other text, even one naming the same host,
    // forces a new lookup on the next Ping.
    if (address == address_)
        return;
    address_ = address;
    resolved_ = false;
}

void IcmpEcho::resolve()
{
    const QByteArray text = address_.toUtf8();
    // A dotted IPv4 literal is used as it stands, without a lookup, and its text also serves as
    // the host name.
    if (::inet_pton(AF_INET, text.constData(), &ip_) == 1) {
        hostName_ = address_;
    } else {
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_flags = AI_CANONNAME;
        addrinfo *found = nullptr;
        // An empty address fails as EAI_NONAME without calling getaddrinfo. On any failure the
        // error code goes out with DnsLookupDone, and resolved_ stays false, so the next Ping
        // tries again.
        const int error = text.isEmpty() ? EAI_NONAME : ::getaddrinfo(text.constData(), nullptr, &hints, &found);
        if (error != 0) {
            emit Display(QStringLiteral("Unable to resolve ") + address_);
            emit DnsLookupDone(error);
            return;
        }
        // Only the first result is used; with AF_INET in the hints, its address is a sockaddr_in.
        ip_ = reinterpret_cast<sockaddr_in *>(found->ai_addr)->sin_addr;
        hostName_ = found->ai_canonname ? QString::fromUtf8(found->ai_canonname) : address_;
        ::freeaddrinfo(found);
    }
    char dotted[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &ip_, dotted, sizeof dotted);
    hostIP_ = QString::fromLatin1(dotted);
    resolved_ = true;
    emit DnsLookupDone(0);
}

int IcmpEcho::Ping()
{
    // Status and reply are cleared first, so a failure never leaves the previous echo's values in
    // Reply.
    lastError_ = icmpstatus::Success;
    reply_ = IcmpReply{};
    if (!resolved_)
        resolve();
    // This is reached when resolution failed; the lookup error was already sent through
    // DnsLookupDone.
    if (!resolved_) {
        lastError_ = icmpstatus::BadDestination;
        emit Display(QStringLiteral("Invalid host address"));
        return 0;
    }
    // The echo data is size_ bytes: echoText cut to size_, then spaces. With the default 56 that
    // is the 20 bytes of echoText and 36 spaces; with 8, only its first 8 bytes.
    QByteArray data(size_, ' ');
    data.replace(0, qMin<qsizetype>(size_, echoText.size()), echoText.left(size_));
    emit EchoRequest();
    const int replies = way_ == EchoWay::TcpConnect ? tcpEcho() : socketEcho(data);
    // The status is copied into the reply before EchoReply, so receivers find it in Reply.
    reply_.status = lastError_;
    emit EchoReply(replies);
    return replies;
}

// An ICMP echo over a ping socket (the kernel fills in the identifier and
// hands back only our replies, without the IP header) or over a raw socket
// (which sees every ICMP message, our own request on loopback included).
int IcmpEcho::socketEcho(const QByteArray &data)
{
    const bool raw = way_ == EchoWay::RawSocket;
    Socket socket(::socket(AF_INET, raw ? SOCK_RAW : SOCK_DGRAM, IPPROTO_ICMP));
    if (!socket.valid()) {
        lastError_ = icmpstatus::fromErrno(errno);
        return 0;
    }
    const int ttl = ttl_;
    ::setsockopt(socket.fd(), IPPROTO_IP, IP_TTL, &ttl, sizeof ttl);
    // Bit 2 of flags_ selects IP_PMTUDISC_DO, which sets the don't-fragment flag, so an echo too
    // large for the path fails instead of being split.
    const int pmtu = (flags_ & 2) ? IP_PMTUDISC_DO : IP_PMTUDISC_DONT;
    ::setsockopt(socket.fd(), IPPROTO_IP, IP_MTU_DISCOVER, &pmtu, sizeof pmtu);

    // The identifier is the low 16 bits of the process id. A ping socket replaces it with its own,
    // which is why ours checks it only on a raw socket. The sequence wraps from 65535 to 0.
    const quint16 id = quint16(::getpid());
    const quint16 sequence = ++sequence_;
    // Type sits at byte 0, code 0 at byte 1, the checksum at 2–3, and identifier and sequence
    // big-endian at 4–7. The checksum is computed while its own field is still zero, then written
    // in.
    QByteArray packet(8, '\0');
    packet[0] = char(ICMP_ECHO);
    packet[4] = char(id >> 8);
    packet[5] = char(id & 0xff);
    packet[6] = char(sequence >> 8);
    packet[7] = char(sequence & 0xff);
    packet += data;
    const quint16 sum = checksum(packet);
    packet[2] = char(sum & 0xff);
    packet[3] = char(sum >> 8);

    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr = ip_;
    // The clock starts before the send, so both the round-trip time and the timeout count from
    // here.
    QElapsedTimer clock;
    clock.start();
    if (::sendto(socket.fd(), packet.constData(), size_t(packet.size()), 0, reinterpret_cast<sockaddr *>(&to),
                 sizeof to) < 0) {
        lastError_ = icmpstatus::fromErrno(errno);
        return 0;
    }
    // Does a reply's echo header (or the one quoted in an error) answer ours?
    const auto ours = [&](const quint8 *icmp) {
        // Bytes 6–7 (the sequence) and, on a raw socket, 4–5 (the identifier) are read big-endian,
        // as they were written.
        return (icmp[6] << 8 | icmp[7]) == sequence && (!raw || (icmp[4] << 8 | icmp[5]) == id);
    };
    QByteArray buffer(65536, '\0');
    for (;;) {
        // The time left is recomputed on each pass, so packets that are not ours do not stretch
        // the wait. With 4000 ms and a foreign packet after 1500 ms, the next poll waits 2500 ms.
        const qint64 left = timeout_ - clock.elapsed();
        pollfd wait{socket.fd(), POLLIN, 0};
        if (left <= 0 || ::poll(&wait, 1, int(left)) <= 0) {
            lastError_ = icmpstatus::RequestTimedOut;
            return 0;
        }
        sockaddr_in from{};
        socklen_t fromSize = sizeof from;
        const ssize_t got = ::recvfrom(socket.fd(), buffer.data(), size_t(buffer.size()), 0,
                                       reinterpret_cast<sockaddr *>(&from), &fromSize);
        if (got < 0) {
            // An interrupted receive retries with the remaining time.
            if (errno == EINTR)
                continue;
            lastError_ = icmpstatus::fromErrno(errno);
            return 0;
        }
        const auto *bytes = reinterpret_cast<const quint8 *>(buffer.constData());
        // A raw socket delivers the IP header first. Its length is the low nibble of byte 0 in
        // 32-bit words, so 0x45 gives 20 bytes. A ping socket delivers the ICMP message alone.
        const int ipHeader = raw ? (bytes[0] & 0x0f) * 4 : 0;
        if (got < ipHeader + 8)
            continue;
        const quint8 *icmp = bytes + ipHeader;
        // On a raw socket our own request seen on loopback has type ICMP_ECHO, so it falls through
        // and is skipped.
        if (icmp[0] == ICMP_ECHOREPLY && ours(icmp)) {
            char dotted[INET_ADDRSTRLEN] = {};
            ::inet_ntop(AF_INET, &from.sin_addr, dotted, sizeof dotted);
            reply_.address = QString::fromLatin1(dotted);
            reply_.roundTripTime = int(clock.elapsed());
            // This counts only the echo data after the IP and ICMP headers.
            reply_.dataSize = int(got - ipHeader - 8);
            lastError_ = icmpstatus::Success;
            return 1;
        }
        // An error message quotes the IP header and the first 8 bytes of
        // the request that caused it.
        if (icmp[0] == ICMP_DEST_UNREACH || icmp[0] == ICMP_TIME_EXCEEDED || icmp[0] == ICMP_PARAMETERPROB
            || icmp[0] == ICMP_SOURCE_QUENCH) {
            const quint8 *quoted = icmp + 8;
            // Reading the quoted header length needs one byte after the 8-byte error header. The
            // full check also needs the quoted IP and echo headers: 20 + 8 + 20 + 8 = 56 bytes on
            // a raw socket.
            const int quotedHeader = (got >= ipHeader + 9) ? (quoted[0] & 0x0f) * 4 : 0;
            if (quotedHeader > 0 && got >= ipHeader + 8 + quotedHeader + 8 && quoted[quotedHeader] == ICMP_ECHO
                && ours(quoted + quotedHeader)) {
                // An error about our request ends the wait at once; errors about other requests
                // are skipped.
                lastError_ = icmpstatus::fromIcmp(icmp[0], icmp[1]);
                return 0;
            }
        }
    }
}

// The stand-in: an accepted TCP connection to StandInPort counts as a reply.
int IcmpEcho::tcpEcho()
{
    // The socket is non-blocking so that the connect can be bounded by timeout_ through poll.
    Socket socket(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
    if (!socket.valid()) {
        lastError_ = icmpstatus::fromErrno(errno);
        return 0;
    }
    const int ttl = ttl_;
    ::setsockopt(socket.fd(), IPPROTO_IP, IP_TTL, &ttl, sizeof ttl);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(standInPort_);
    to.sin_addr = ip_;
    QElapsedTimer clock;
    clock.start();
    // A connect that completes at once skips the wait.
    if (::connect(socket.fd(), reinterpret_cast<sockaddr *>(&to), sizeof to) < 0) {
        if (errno != EINPROGRESS) {
            lastError_ = icmpstatus::fromErrno(errno);
            return 0;
        }
        pollfd wait{socket.fd(), POLLOUT, 0};
        // A negative timeout_ would make poll wait forever, so it is clamped to 0, which checks
        // only once.
        if (::poll(&wait, 1, qMax(timeout_, 0)) <= 0) {
            lastError_ = icmpstatus::RequestTimedOut;
            return 0;
        }
        int error = 0;
        socklen_t size = sizeof error;
        ::getsockopt(socket.fd(), SOL_SOCKET, SO_ERROR, &error, &size);
        if (error != 0) {
            lastError_ = icmpstatus::fromErrno(error);
            return 0;
        }
    }
    // No reply packet exists, so the address is the resolved one and dataSize stays 0.
    reply_.address = hostIP_;
    reply_.roundTripTime = int(clock.elapsed());
    lastError_ = icmpstatus::Success;
    return 1;
}

QString IcmpEcho::StatusText(int code)
{
    switch (code) {
    case 0: return QStringLiteral("No error");
    case 11001: return QStringLiteral("Buffer too small");
    case 11002: return QStringLiteral("Destination network unreachable");
    case 11003: return QStringLiteral("Destination host unreachable");
    case 11004: return QStringLiteral("Destination protocol unreachable");
    case 11005: return QStringLiteral("Destination port unreachable");
    case 11006: return QStringLiteral("No resources");
    case 11007: return QStringLiteral("Bad option");
    case 11008: return QStringLiteral("Hardware error");
    case 11009: return QStringLiteral("Packet too big");
    case 11010: return QStringLiteral("Request timed out");
    case 11011: return QStringLiteral("Bad request");
    case 11012: return QStringLiteral("Bad route");
    case 11013: return QStringLiteral("TTL expired in transit");
    case 11014: return QStringLiteral("TTL expired in reassembly");
    case 11015: return QStringLiteral("Parameter problem");
    case 11016: return QStringLiteral("Source quench");
    case 11017: return QStringLiteral("Option too big");
    case 11018: return QStringLiteral("Bad Destination");
    case 11019: return QStringLiteral("Address deleted");
    case 11020: return QStringLiteral("Spec MTU change");
    case 11021: return QStringLiteral("MTU change");
    case 11050: return QStringLiteral("General failure");
    case 11255: return QStringLiteral("Pending");
    // Any code not listed, such as 11099, comes back as "ICMP error #11099".
    default: return QStringLiteral("ICMP error #") + QString::number(code);
    }
}

} // namespace vordana::net
