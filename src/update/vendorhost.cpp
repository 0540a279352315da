/*
 * Pings the vendor once per call; success is read from the ping's error text.
 */
#include "vendorhost.h"

#include "busycursor.h"
#include "vendorsettings.h"

namespace vordana::update {

VendorHost::VendorHost(net::EchoWay way) : ping_(way)
{
    ping_.SetSize(56);
    ping_.SetTimeout(2000);
    ping_.SetTTL(64);
    ping_.SetFlags(0);
}

bool VendorHost::PingVendorHost(const VendorSettings &vendor)
{
    // The cursor is restored when busy goes out of scope.
    BusyCursor busy;
    ping_.SetAddress(vendor.host());
    // The web port matters only when ICMP is unavailable.
    ping_.Icmp().SetStandInPort(vendor.webPort());
    ping_.Ping();
    return ping_.ErrorString() == QLatin1String("No error");
}

} // namespace vordana::update
