#include "curlapi.h"

#include "base/libraryfunctions.h"

#include <mutex>

namespace vordana::net {

std::optional<CurlApi> loadCurl(const char *fileName)
{
    CurlApi api{};
    LibraryFunctions library(fileName);
    library.find("curl_global_init", api.global_init)
        .find("curl_easy_init", api.easy_init)
        .find("curl_easy_cleanup", api.easy_cleanup)
        .find("curl_easy_setopt", api.easy_setopt)
        .find("curl_easy_perform", api.easy_perform)
        .find("curl_easy_getinfo", api.easy_getinfo)
        .find("curl_slist_append", api.slist_append)
        .find("curl_slist_free_all", api.slist_free_all);
    if (!library.keep())
        return std::nullopt;
    return api;
}

const CurlApi *curl()
{
    static std::optional<CurlApi> api;
    static std::once_flag once;
    std::call_once(once, [] {
        api = loadCurl("libcurl.so.4");
        if (api && api->global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            api.reset();
    });
    return api ? &*api : nullptr;
}

QString curlMissingText()
{
    return QStringLiteral("The Internet functions need the curl library (libcurl4). Please ask the school's "
                          "administrator to install it.");
}

} // namespace vordana::net
