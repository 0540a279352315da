/*
 * Turns a URL text into host, port and object, and rebuilds from these the text given to libcurl,
 * refusing a host or port that cannot name a server.
 */
#include "urlsplit.h"

#include <QRegularExpression>

namespace vordana::net {

HttpTarget splitUrl(const QString &url)
{
    static const QString plain = QStringLiteral("http://");
    static const QString secure = QStringLiteral("https://");
    HttpTarget target;
    QString rest = url;
    if (url.startsWith(plain, Qt::CaseInsensitive)) {
        rest = url.mid(plain.size());
    } else if (url.startsWith(secure, Qt::CaseInsensitive)) {
        rest = url.mid(secure.size());
        target.secure = true;
        target.port = 443;
    }
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    if (slash < 0) {
        target.object = rest;
        return target;
    }
    target.host = rest.left(slash);
    target.object = rest.mid(slash);
    const qsizetype colon = target.host.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0) {
        bool ok = false;
        const int port = target.host.mid(colon + 1).toInt(&ok);
        // A port text that is not a number, as in "host:x", gives 0, which curlUrl refuses.
        target.port = ok ? port : 0;
        target.host.truncate(colon);
    }
    return target;
}

QString curlUrl(const HttpTarget &target)
{
    // A host name or IPv4 address only: no user part, no brackets, nothing
    // libcurl could read as another part of the URL.
    static const QRegularExpression hostName(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?$"));
    if (!hostName.match(target.host).hasMatch() || target.port < 1 || target.port > 65535)
        return {};
    QString object = target.object;
    // Only spaces are encoded, so "/a b" becomes "/a%20b"; other characters go to libcurl as they
    // are.
    object.replace(QLatin1Char(' '), QLatin1String("%20"));
    return QStringLiteral("%1://%2:%3%4")
        .arg(target.secure ? QLatin1String("https") : QLatin1String("http"), target.host)
        .arg(target.port)
        .arg(object);
}

} // namespace vordana::net
