/*
 * Reads the vendor's settings, trimmed, from the settings record and turns the domain and web
 * server into an address, a host and ports.
 */
#include "vendorsettings.h"

#include "data/fieldnames.h"
#include "data/table.h"
#include "net/ftplogin.h"

namespace vordana::update {
namespace {

// The port after the last ':' of "host:port", or fallback.
quint16 portOf(const QString &hostAndPort, quint16 fallback)
{
    // The last colon counts, so "ftp.example:2121" gives 2121.
    const qsizetype colon = hostAndPort.lastIndexOf(QLatin1Char(':'));
    if (colon < 0)
        return fallback;
    bool ok = false;
    const uint port = hostAndPort.mid(colon + 1).toUInt(&ok);
    // A port of 0, a port above 65535 or a non-number gives the fallback; "ftp.example:abc" gives
    // 21.
    return ok && port > 0 && port <= 65535 ? quint16(port) : fallback;
}

} // namespace

VendorSettings VendorSettings::from(const data::Table &config)
{
    const net::FtpLogin login = net::ftpLogin(config);
    return {config.asString(field::Vendor_Domain).trimmed(), config.asString(field::Web_Server).trimmed(),
            login.userName, login.password, config.asString(field::Update_Public_Key).trimmed()};
}

namespace {

bool isSecure(const QString &webServer)
{
    return webServer.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

// The web server without its scheme: "host" or "host:port".
QString hostAndPort(const QString &webServer)
{
    const qsizetype scheme = webServer.indexOf(QLatin1String("://"));
    QString rest = scheme < 0 ? webServer : webServer.mid(scheme + 3);
    while (rest.endsWith(QLatin1Char('/')))
        rest.chop(1);
    return rest;
}

} // namespace

QString VendorSettings::webUrl(const QString &path) const
{
    return (isSecure(webServer) ? QStringLiteral("https://") : QStringLiteral("http://")) + hostAndPort(webServer) +
           path;
}

QString VendorSettings::host() const
{
    const qsizetype colon = domain.lastIndexOf(QLatin1Char(':'));
    // "example.org:2121" gives "example.org".
    return colon < 0 ? domain : domain.left(colon);
}

quint16 VendorSettings::ftpPort() const
{
    return portOf(domain, 21);
}

quint16 VendorSettings::webPort() const
{
    return portOf(hostAndPort(webServer), isSecure(webServer) ? 443 : 80);
}

} // namespace vordana::update
