/*
 * Holds the libcurl easy handle of the FTP client, its connection state, and the texts for libcurl
 * failures. Connect creates and configures the handle only when none exists. During a transfer,
 * libcurl calls openSocket, which moves the state from Resolving through Resolved to Connecting.
 * setState raises OnStateChange only on a real change, and failConnection sets NoConnection before
 * it decides whether to throw ConnectionError.
 */
#include "internetconnection.h"

#include "curlapi.h"

#include <QFile>

#include <sys/socket.h>

namespace vordana::net {

QString StatusText(ConnectionState state, const QString &host)
{
    switch (state) {
    case ConnectionState::Disconnecting:
        return QStringLiteral("Disconnecting from %1").arg(host);
    case ConnectionState::NoConnection:
        return QStringLiteral("No connection");
    case ConnectionState::Connecting:
        return QStringLiteral("Connecting to %1").arg(host);
    case ConnectionState::Connected:
        return QStringLiteral("Connected to %1").arg(host);
    case ConnectionState::Resolving:
        return QStringLiteral("Resolving name %1").arg(host);
    case ConnectionState::Resolved:
        return QStringLiteral("Resolved name %1").arg(host);
    }
    // This is reached only for a value outside the enumerators, since every case returns.
    return QStringLiteral("Unknown state!  Contact support ...");
}

QString ConnectionErrorText(int curlCode, bool userAccepted, const QString &host, const QString &user)
{
    switch (curlCode) {
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("Connection to %1 timed out").arg(host);
    case CURLE_FAILED_INIT:
    case CURLE_OUT_OF_MEMORY:
        return QStringLiteral("Internal WININET error");
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("Unable to resolve host name '%1'").arg(host);
    case CURLE_LOGIN_DENIED:
        // One libcurl code covers both a rejected user and a rejected password; userAccepted picks
        // which one the text names.
        if (!userAccepted)
            return QStringLiteral("Bad user name: '%1' connecting to %2").arg(user, host);
        return QStringLiteral("%1 refused the password of the FTP user '%2'. Ask the person who looks after Vordana "
                              "to check the FTP password in the settings.")
            .arg(host, user);
    case CURLE_PEER_FAILED_VERIFICATION:
        return QStringLiteral("%1 could not prove who it is: its certificate is not trusted. Nothing was sent.")
            .arg(host);
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("Unable to connect to %1").arg(host);
    default:
        return QStringLiteral("General Connection Error to %1").arg(host);
    }
}

// Called by libcurl when the name is resolved and a socket is about to
// connect: the moment the state moves from resolving to connecting.
int openSocket(void *self, int, struct ::curl_sockaddr *address)
{
    auto *control = static_cast<InternetConnection *>(self);
    // Only a connection still in Resolving moves on. It passes through Resolved so that listeners
    // see both steps; later sockets leave the state alone.
    if (control->state_ == ConnectionState::Resolving) {
        control->setState(ConnectionState::Resolved);
        control->setState(ConnectionState::Connecting);
    }
    // A failed ::socket returns -1, which libcurl takes as a failed open.
    return ::socket(address->family, address->socktype, address->protocol);
}

InternetConnection::InternetConnection(QObject *parent) : QObject(parent) {}

InternetConnection::~InternetConnection()
{
    closeHandle();
}

bool InternetConnection::Connect()
{
    if (state_ == ConnectionState::Connected)
        return true;
    // An existing handle keeps its options, so changed proxy, timeout or certificate settings
    // apply only after Disconnect closes it.
    if (!handle_) {
        curl_ = net::curl();
        handle_ = curl_ ? curl_->easy_init() : nullptr;
        if (!handle_)
            return false;
        curl_->easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
        switch (resolveNames_) {
        case NameResolution::rnLocal:
            // An empty proxy text makes libcurl use no proxy, even when proxy variables are set in
            // the environment.
            curl_->easy_setopt(handle_, CURLOPT_PROXY, "");
            break;
        case NameResolution::rnPreConfig:
            // Leaving the option unset lets libcurl read the proxy variables of the environment.
            break;
        case NameResolution::rnProxy:
            // libcurl keeps its own copies of option texts.
            curl_->easy_setopt(handle_, CURLOPT_PROXY, proxyName_.toUtf8().constData());
            curl_->easy_setopt(handle_, CURLOPT_NOPROXY, proxyBypassList_.toUtf8().constData());
            break;
        }
        curl_->easy_setopt(handle_, CURLOPT_OPENSOCKETFUNCTION, &openSocket);
        curl_->easy_setopt(handle_, CURLOPT_OPENSOCKETDATA, this);
        curl_->easy_setopt(handle_, CURLOPT_CONNECTTIMEOUT_MS, long(connectTimeout_));
        // TLS, where the protocol's client asks for it: the server's
        // certificate must be vouched for and name the host.
        curl_->easy_setopt(handle_, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_->easy_setopt(handle_, CURLOPT_SSL_VERIFYHOST, 2L);
        // Without a PEM file, libcurl's default certificate store is used. The path is passed in
        // the file system's encoding.
        if (!trustedCertificates_.isEmpty())
            curl_->easy_setopt(handle_, CURLOPT_CAINFO, QFile::encodeName(trustedCertificates_).constData());
    }
    return false;
}

bool InternetConnection::Disconnect()
{
    // Disconnecting is shown only for a live connection. Either way the handle is freed and the
    // state ends at NoConnection.
    if (handle_ && state_ == ConnectionState::Connected)
        setState(ConnectionState::Disconnecting);
    closeHandle();
    setState(ConnectionState::NoConnection);
    return true;
}

void InternetConnection::closeHandle()
{
    // Nulling the handle makes later calls, and the destructor after Disconnect, do nothing; curl_
    // stays set.
    if (!handle_)
        return;
    curl_->easy_cleanup(handle_);
    handle_ = nullptr;
}

void InternetConnection::setState(ConnectionState state)
{
    if (state == state_)
        return;
    state_ = state;
    // While destroying_ is set the state still changes, but no receiver is called.
    if (!destroying_)
        emit OnStateChange(this, state);
}

void InternetConnection::failConnection(int curlCode, bool userAccepted)
{
    // The state is reset before any throw, so it reads NoConnection whether or not the caller
    // catches.
    setState(ConnectionState::NoConnection);
    if (silentExceptions_)
        return;
    // A missing libcurl takes precedence over the given code, whose text would name a cause that
    // was never reached.
    if (!net::curl())
        throw ConnectionError(curlMissingText());
    throw ConnectionError(ConnectionErrorText(curlCode, userAccepted, hostName_, userName_));
}

} // namespace vordana::net
