#pragma once

#include "net/hostping.h"

namespace vordana::update {

struct VendorSettings;

// Whether the vendor's host answers: one echo request (56 bytes, time-to-
// live 64, flags 0, at most 2 seconds) to the vendor's domain, with the
// hourglass shown meanwhile. The name is resolved again only when it
// changed. Where the system allows no ICMP, a connection to the vendor's
// web server port stands in for the echo.
class VendorHost {
public:
    explicit VendorHost(net::EchoWay way = net::availableEchoWay());

    bool PingVendorHost(const VendorSettings &vendor);

private:
    net::HostPing ping_;
};

} // namespace vordana::update
