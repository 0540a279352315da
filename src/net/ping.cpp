/*
 * Wires the owned TICMP's four signals to TPing's own. Each lambda adds this as the sender, and
 * also the TICMP for all but the lookup signal. Using this as the context ends the connections
 * together with the TPing.
 */
#include "ping.h"

namespace vordana::net {

TPing::TPing(EchoWay way, QObject *parent) : QObject(parent), icmp_(way)
{
    connect(&icmp_, &TICMP::Display, this, [this](const QString &text) { emit OnDisplay(this, &icmp_, text); });
    connect(&icmp_, &TICMP::EchoRequest, this, [this] { emit OnEchoRequest(this, &icmp_); });
    connect(&icmp_, &TICMP::EchoReply, this, [this](int replies) { emit OnEchoReply(this, &icmp_, replies); });
    connect(&icmp_, &TICMP::DnsLookupDone, this, [this](int error) { emit OnDnsLookupDone(this, error); });
}

} // namespace vordana::net
