#pragma once

#include "base/moduleloader.h"

#include <QString>
#include <curl/curl.h>

namespace vordana::net {

// The libcurl operations the program uses, as the curl module gives them.
// The module (built beside the program, linking libcurl) is opened when the
// first network action needs it, so libcurl and the libraries it brings cost
// nothing at start. Each call does what the libcurl function of that name
// does; an option's or an information's value follows it as it does there.
class CurlApi {
public:
    virtual ~CurlApi() = default;
    virtual CURLcode global_init(long flags) const = 0;
    virtual CURL *easy_init() const = 0;
    virtual void easy_cleanup(CURL *handle) const = 0;
    virtual CURLcode easy_setopt(CURL *handle, CURLoption option, ...) const = 0;
    virtual CURLcode easy_perform(CURL *handle) const = 0;
    virtual CURLcode easy_getinfo(CURL *handle, CURLINFO info, ...) const = 0;
    virtual curl_slist *slist_append(curl_slist *list, const char *text) const = 0;
    virtual void slist_free_all(curl_slist *list) const = 0;
};

// The curl module's file and the function it exports, which returns its
// CurlApi.
inline constexpr char curlModuleFileName[] = "libvordana_curl.so";
inline constexpr char curlModuleEntry[] = "vordanaCurl";

// Opens the curl module at that path.
LoadedModule<const CurlApi> loadCurlModule(const QString &path);

// The program's curl module, opened and libcurl started once on first use
// from any thread; nullptr when it cannot be loaded (then the reason is told
// once on the program's error output).
const CurlApi *curl();

// What a network action says when the curl module cannot be loaded.
QString curlMissingText();

} // namespace vordana::net
