/*
 * Runs libcurl's global setup with default flags once, however many threads call initCurl.
 */
#include "curlsession.h"

#include <curl/curl.h>
#include <mutex>

namespace vordana::net {

void initCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace vordana::net
