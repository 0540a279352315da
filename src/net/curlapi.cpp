#include "curlapi.h"

#include <dlfcn.h>
#include <mutex>

namespace vordana::net {

namespace {

template<typename Function>
bool find(void *library, const char *name, Function *&function)
{
    function = reinterpret_cast<Function *>(dlsym(library, name));
    return function != nullptr;
}

} // namespace

std::optional<CurlApi> loadCurl(const char *fileName)
{
    void *library = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return std::nullopt;
    CurlApi api{};
    const bool complete = find(library, "curl_global_init", api.global_init)
                          && find(library, "curl_easy_init", api.easy_init)
                          && find(library, "curl_easy_cleanup", api.easy_cleanup)
                          && find(library, "curl_easy_setopt", api.easy_setopt)
                          && find(library, "curl_easy_perform", api.easy_perform)
                          && find(library, "curl_easy_getinfo", api.easy_getinfo)
                          && find(library, "curl_slist_append", api.slist_append)
                          && find(library, "curl_slist_free_all", api.slist_free_all);
    if (!complete) {
        dlclose(library);
        return std::nullopt;
    }
    // The library stays open for the rest of the program.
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
