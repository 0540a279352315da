#pragma once

namespace vordana::net {

// Starts libcurl once for the whole program before the first handle is made.
void initCurl();

} // namespace vordana::net
