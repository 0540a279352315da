/*
 * Tests HostPing against loopback, running each echo way (ping socket, raw socket, TCP connect)
 * over the same cases. Every way must give the same reply count, status text and signals. Each
 * test opens a local QTcpServer and hands its port to SetStandInPort, so the TCP way has a port to
 * connect to. Separate tests cover a refused connection, a time-out from a full listen queue, when
 * DNS lookups happen, the defaults and the status texts.
 */
#include "net/hostping.h"
#include "support/qstringprinter.h"

#include <QTcpServer>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <vector>
#include <sys/socket.h>
#include <unistd.h>

using namespace vordana::net;

// Lets GoogleTest name the way in test names and failures.
namespace vordana::net {
// The text printed here is also the first part of each parameterised test name.
void PrintTo(EchoWay way, std::ostream *os)
{
    switch (way) {
    case EchoWay::PingSocket: *os << "PingSocket"; break;
    case EchoWay::RawSocket: *os << "RawSocket"; break;
    case EchoWay::TcpConnect: *os << "TcpConnect"; break;
    }
}
} // namespace vordana::net

namespace {

// A name no resolver can look up, and that no lookup ever leaves this
// machine for: its first label is longer than DNS allows.
const QString unresolvable = QString(64, QLatin1Char('a')) + QStringLiteral(".invalid");

// Whether this process may use the way (the stand-in always works).
bool permitted(EchoWay way)
{
    if (way == EchoWay::TcpConnect)
        return true;
    // Opening an ICMP socket of the matching type and closing it at once tests permission: a
    // datagram socket for the ping way, a raw one for the raw way; when the system refuses, socket
    // returns a negative fd.
    const int fd = ::socket(AF_INET, way == EchoWay::RawSocket ? SOCK_RAW : SOCK_DGRAM, IPPROTO_ICMP);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// One expected outcome: replies is what Ping returns, status is the ErrorString text, and display
// lists the OnDisplay texts in order, with %1 replaced by the unresolvable name; an empty display
// means a request was sent.
struct EchoCase {
    const char *name;
    const char *address; // empty: the unresolvable name
    bool listening;      // the stand-in's port accepts connections
    int replies;
    const char *status;
    QStringList display;
};

void PrintTo(const EchoCase &c, std::ostream *os)
{
    *os << c.name;
}

class Echo : public ::testing::TestWithParam<std::tuple<EchoWay, EchoCase>> {};

// Each way gives the same outcome for the same case; a way the system
// refuses to this process is skipped.
TEST_P(Echo, RepliesAndStatus)
{
    const auto &[way, c] = GetParam();
    if (!permitted(way))
        GTEST_SKIP() << ::testing::PrintToString(way) << " is not permitted here";
    // The listener is opened before its port is given to HostPing, so the port is a free loopback
    // port even in a case that closes it again.
    QTcpServer standIn;
    ASSERT_TRUE(standIn.listen(QHostAddress::LocalHost));
    HostPing ping(way);
    ping.Icmp().SetStandInPort(standIn.serverPort());
    if (!c.listening)
        standIn.close();
    ping.SetTimeout(2000);
    // An empty address selects the unresolvable name, which is built at run time and so cannot sit
    // in the const char field.
    ping.SetAddress(*c.address ? QString::fromUtf8(c.address) : unresolvable);
    QStringList display;
    int requests = 0;
    // -1 means no OnEchoReply was seen, which keeps it apart from a reply count of 0.
    int replyEvents = -1;
    QObject::connect(&ping, &HostPing::OnDisplay, [&](QObject *sender, IcmpEcho *icmp, const QString &text) {
        EXPECT_EQ(sender, &ping);
        EXPECT_EQ(icmp, &ping.Icmp());
        display << text;
    });
    QObject::connect(&ping, &HostPing::OnEchoRequest, [&] { ++requests; });
    QObject::connect(&ping, &HostPing::OnEchoReply, [&](QObject *, IcmpEcho *, int replies) { replyEvents = replies; });

    EXPECT_EQ(ping.Ping(), c.replies);
    EXPECT_EQ(ping.ErrorString(), QString::fromUtf8(c.status));
    EXPECT_EQ(ping.Way(), way);
    QStringList expected = c.display;
    expected.replaceInStrings(QStringLiteral("%1"), unresolvable);
    EXPECT_EQ(display, expected);
    // A case with display texts fails before sending, so it must see no request and no reply
    // event; any other case sees one request and one reply event carrying the count Ping returned.
    const bool sent = c.display.isEmpty();
    EXPECT_EQ(requests, sent ? 1 : 0);
    EXPECT_EQ(replyEvents, sent ? c.replies : -1);
    if (c.replies == 1) {
        // This also holds for localhost, which the lookup must turn into 127.0.0.1.
        EXPECT_EQ(ping.Icmp().Reply().address, QStringLiteral("127.0.0.1"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Echo,
    ::testing::Combine(
        ::testing::Values(EchoWay::PingSocket, EchoWay::RawSocket, EchoWay::TcpConnect),
        ::testing::Values(
            EchoCase{"Loopback", "127.0.0.1", true, 1, "No error", {}},
            EchoCase{"LocalName", "localhost", true, 1, "No error", {}},
            EchoCase{"UnresolvableName", "", true, 0, "Bad Destination",
                     {QStringLiteral("Unable to resolve %1"), QStringLiteral("Invalid host address")}})),
    [](const auto &info) {
        // Joins the way and the case name, for example PingSocketLoopback or
        // TcpConnectUnresolvableName.
        return ::testing::PrintToString(std::get<0>(info.param)) + std::get<1>(info.param).name;
    });

TEST(Echo, TheStandInCountsARefusedConnectionAsNoReply)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    // The port was just listened on and is now closed, so a connect there is refused at once
    // instead of timing out.
    closed.close();
    HostPing ping(EchoWay::TcpConnect);
    ping.Icmp().SetStandInPort(port);
    ping.SetAddress(QStringLiteral("127.0.0.1"));
    EXPECT_EQ(ping.Ping(), 0);
    EXPECT_EQ(ping.ErrorString(), QStringLiteral("Destination port unreachable"));
}

// A listener that never accepts and whose queue is full drops new
// connection requests, so the stand-in hears nothing within its time-out.
TEST(Echo, NoAnswerWithinTheTimeoutIsATimeout)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // Binding with port 0 lets the system choose the port; getsockname then reads it back into
    // address for the fillers and the ping.
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr *>(&address), size), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &size);
    std::vector<int> fillers;
    for (int i = 0; i < 4; ++i) {
        // Each filler is non-blocking so its connect returns at once instead of waiting on the
        // full queue.
        fillers.push_back(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
        ::connect(fillers.back(), reinterpret_cast<sockaddr *>(&address), size);
    }
    HostPing ping(EchoWay::TcpConnect);
    ping.Icmp().SetStandInPort(ntohs(address.sin_port));
    // The time-out is kept short because the connect cannot finish in any case.
    ping.SetTimeout(300);
    ping.SetAddress(QStringLiteral("127.0.0.1"));
    EXPECT_EQ(ping.Ping(), 0);
    EXPECT_EQ(ping.ErrorString(), QStringLiteral("Request timed out"));
    for (int fd : fillers)
        ::close(fd);
    ::close(listener);
}

TEST(Echo, AnAddressIsResolvedOncePerChangedText)
{
    QTcpServer standIn;
    ASSERT_TRUE(standIn.listen(QHostAddress::LocalHost));
    HostPing ping(EchoWay::TcpConnect);
    ping.Icmp().SetStandInPort(standIn.serverPort());
    int lookups = 0;
    QObject::connect(&ping, &HostPing::OnDnsLookupDone, [&] { ++lookups; });
    ping.SetAddress(QStringLiteral("localhost"));
    ping.Ping();
    // Setting the same text again starts no new lookup, so these two Pings give one
    // OnDnsLookupDone.
    ping.SetAddress(QStringLiteral("localhost"));
    ping.Ping();
    EXPECT_EQ(lookups, 1);
    EXPECT_EQ(ping.Icmp().HostIP(), QStringLiteral("127.0.0.1"));
    ping.SetAddress(QStringLiteral("127.0.0.1"));
    ping.Ping();
    // A changed text is looked up again, even when it is a literal IP address.
    EXPECT_EQ(lookups, 2);
    // A failed lookup is tried again at the next echo.
    ping.SetAddress(unresolvable);
    ping.Ping();
    ping.Ping();
    // Each Ping on the failed name looks it up again: two more lookups, four in all.
    EXPECT_EQ(lookups, 4);
}

TEST(Echo, DefaultsAreThoseOfTheComponent)
{
    HostPing ping;
    EXPECT_EQ(ping.Size(), 56);
    EXPECT_EQ(ping.Timeout(), 4000);
    EXPECT_EQ(ping.TTL(), 64);
    EXPECT_EQ(ping.Flags(), 0);
    // A default-built HostPing takes the way from availableEchoWay() rather than a fixed one.
    EXPECT_EQ(ping.Way(), availableEchoWay());
    EXPECT_EQ(ping.Icmp().StandInPort(), 80);
}

TEST(Echo, StatusTexts)
{
    // Each pair is a code and its text; codes not listed, negative ones included, fall back to
    // "ICMP error #" followed by the number.
    const std::pair<int, const char *> table[] = {
        {0, "No error"},
        {11003, "Destination host unreachable"},
        {11010, "Request timed out"},
        {11018, "Bad Destination"},
        {11255, "Pending"},
        {11022, "ICMP error #11022"},
        {12345, "ICMP error #12345"},
        {-1, "ICMP error #-1"},
    };
    for (const auto &[code, text] : table)
        EXPECT_EQ(IcmpEcho::StatusText(code), QString::fromUtf8(text)) << code;
}

} // namespace
