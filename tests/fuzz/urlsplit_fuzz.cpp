// Splitting URLs: a URL handed to libcurl names a host and a port a server
// can have, and splits back into the same host and port.
#include "fuzzsupport.h"

#include "net/urlsplit.h"

#include <cstdlib>

using namespace vordana::net;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const HttpTarget target = splitUrl(QString::fromUtf8(vordana::fuzz::bytes(data, size)));
    const QString url = curlUrl(target);
    if (url.isEmpty())
        return 0;
    const HttpTarget again = splitUrl(url);
    if (again.host != target.host || again.port != target.port || again.port < 1 || again.port > 65535)
        std::abort();
    return 0;
}
