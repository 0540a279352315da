#pragma once

#include <QString>

namespace vordana::data {
class Table;
}

namespace vordana::update {

// Where the vendor is, from the installation's settings record (config.DB):
// the domain that is pinged, named in messages and used as the FTP server
// (optionally "host:port", port 21 otherwise), the web server ("host",
// "host:port", or either after "http://" or "https://"), the FTP login and
// the public key that update announcements are checked against.
struct VendorSettings {
    QString domain;
    QString webServer;
    QString ftpUser;
    QString ftpPassword;
    QString updatePublicKey;

    static VendorSettings from(const data::Table &config);

    // The web server's address with path (which starts with '/'): https
    // when the web server is an https:// address, http otherwise.
    QString webUrl(const QString &path) const;
    // The domain without a port: what is pinged and what the FTP client
    // connects to.
    QString host() const;
    quint16 ftpPort() const;
    // The web server's port, which stands in for the echo where ICMP is
    // not allowed.
    quint16 webPort() const;
};

} // namespace vordana::update
