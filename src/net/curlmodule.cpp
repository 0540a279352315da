// The curl module: libcurl behind the program's CurlApi, built as
// libvordana_curl.so beside the program and linking libcurl alone.
#include "curlapi.h"

#include <cstdarg>

namespace {

class Libcurl final : public vordana::net::CurlApi {
public:
    CURLcode global_init(long flags) const override { return curl_global_init(flags); }
    CURL *easy_init() const override { return curl_easy_init(); }
    void easy_cleanup(CURL *handle) const override { curl_easy_cleanup(handle); }
    CURLcode easy_setopt(CURL *handle, CURLoption option, ...) const override
    {
        // The option's number tells the type of its value, as libcurl reads it.
        va_list arguments;
        va_start(arguments, option);
        CURLcode result;
        if (option < CURLOPTTYPE_OBJECTPOINT)
            result = curl_easy_setopt(handle, option, va_arg(arguments, long));
        else if (option < CURLOPTTYPE_FUNCTIONPOINT)
            result = curl_easy_setopt(handle, option, va_arg(arguments, void *));
        else if (option < CURLOPTTYPE_OFF_T)
            result = curl_easy_setopt(handle, option, va_arg(arguments, void (*)()));
        else if (option < CURLOPTTYPE_BLOB)
            result = curl_easy_setopt(handle, option, va_arg(arguments, curl_off_t));
        else
            result = curl_easy_setopt(handle, option, va_arg(arguments, void *));
        va_end(arguments);
        return result;
    }
    CURLcode easy_perform(CURL *handle) const override { return curl_easy_perform(handle); }
    CURLcode easy_getinfo(CURL *handle, CURLINFO info, ...) const override
    {
        // Every information is written through the pointer that follows it.
        va_list arguments;
        va_start(arguments, info);
        const CURLcode result = curl_easy_getinfo(handle, info, va_arg(arguments, void *));
        va_end(arguments);
        return result;
    }
    curl_slist *slist_append(curl_slist *list, const char *text) const override
    {
        return curl_slist_append(list, text);
    }
    void slist_free_all(curl_slist *list) const override { curl_slist_free_all(list); }
};

} // namespace

extern "C" [[gnu::visibility("default")]] const vordana::net::CurlApi *vordanaCurl()
{
    static const Libcurl api;
    return &api;
}
