/*
 * Relays each IcmpEcho notification as this component's signal, with itself as sender and the echo
 * object added where the signal carries it.
 */
#include "hostping.h"

namespace vordana::net {

HostPing::HostPing(EchoWay way, QObject *parent) : QObject(parent), icmp_(way)
{
    connect(&icmp_, &IcmpEcho::Display, this, [this](const QString &text) { emit OnDisplay(this, &icmp_, text); });
    connect(&icmp_, &IcmpEcho::EchoRequest, this, [this] { emit OnEchoRequest(this, &icmp_); });
    connect(&icmp_, &IcmpEcho::EchoReply, this, [this](int replies) { emit OnEchoReply(this, &icmp_, replies); });
    connect(&icmp_, &IcmpEcho::DnsLookupDone, this, [this](int error) { emit OnDnsLookupDone(this, error); });
}

} // namespace vordana::net
