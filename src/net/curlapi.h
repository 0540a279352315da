#pragma once

#include <QString>
#include <curl/curl.h>
#include <optional>

namespace vordana::net {

// The libcurl functions the program calls. libcurl is not linked: it and the
// libraries it brings are opened when the first network action needs them,
// so they cost nothing at start.
struct CurlApi {
    CURLcode (*global_init)(long flags);
    CURL *(*easy_init)();
    void (*easy_cleanup)(CURL *handle);
    CURLcode (*easy_setopt)(CURL *handle, CURLoption option, ...);
    CURLcode (*easy_perform)(CURL *handle);
    CURLcode (*easy_getinfo)(CURL *handle, CURLINFO info, ...);
    curl_slist *(*slist_append)(curl_slist *list, const char *text);
    void (*slist_free_all)(curl_slist *list);
};

// Opens the library of that file name and finds every function of the
// table; nothing when the library is missing or lacks one of them.
std::optional<CurlApi> loadCurl(const char *fileName);

// The program's libcurl ("libcurl.so.4"), opened and started once on first
// use from any thread; nullptr when it cannot be loaded.
const CurlApi *curl();

// What a network action says when libcurl cannot be loaded.
QString curlMissingText();

} // namespace vordana::net
