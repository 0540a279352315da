#pragma once

#include <QString>

namespace vordana::net {

// Where an HTTP download goes: the host, its port and the object path.
struct HttpTarget {
    QString host;        // empty when the URL names none: the download fails
    int port = 80;       // 80 (443 when secure) unless the host part ends in ":port"
    QString object;      // from the first slash on
    bool secure = false; // https: the server is checked against the trusted certificates
};

// Splits "http://host[:port]/path" or "https://host[:port]/path" (the scheme
// compared without case; without one, http) into its parts. Without a slash
// the whole text is the object and the host is empty. Any other scheme stays
// part of the host, which then names no reachable server.
HttpTarget splitUrl(const QString &url);

// The URL handed to libcurl for a target, or an empty text when the host or
// port cannot name a server.
QString curlUrl(const HttpTarget &target);

} // namespace vordana::net
