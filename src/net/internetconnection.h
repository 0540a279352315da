#pragma once

#include "base/error.h"

#include <QObject>
#include <QString>

typedef void CURL;
struct curl_sockaddr;

namespace vordana::net {

class CurlApi;

// A failure to connect, raised when SilentExceptions is off.
class ConnectionError : public Error {
public:
    using Error::Error;
};

enum class ConnectionState { Disconnecting, NoConnection, Connecting, Connected, Resolving, Resolved };

// How names are resolved and connections made: directly, through the
// system's proxy settings (the proxy variables of the environment), or
// through ProxyName, skipping the hosts of ProxyBypassList.
enum class NameResolution { rnLocal, rnPreConfig, rnProxy };

// The text shown for a state, with the host in place of %s.
QString StatusText(ConnectionState state, const QString &host);

// The base of the FTP client: the libcurl handle with its options, the
// connection state and the translation of connection failures into texts.
// A message names the host and the user, never the password.
class InternetConnection : public QObject {
    Q_OBJECT
public:
    static constexpr int DefaultConnectTimeout = 300000;

    explicit InternetConnection(QObject *parent = nullptr);
    ~InternetConnection() override;

    // How many times a refused connection is tried.
    int ConnectRetries() const { return connectRetries_; }
    void SetConnectRetries(int retries) { connectRetries_ = retries; }
    QString HostName() const { return hostName_; }
    void SetHostName(const QString &host) { hostName_ = host; }
    QString UserName() const { return userName_; }
    void SetUserName(const QString &user) { userName_ = user; }
    void SetPassword(const QString &password) { password_ = password; }
    quint16 Port() const { return port_; }
    void SetPort(quint16 port) { port_ = port; }
    QString ProxyName() const { return proxyName_; }
    void SetProxyName(const QString &proxy) { proxyName_ = proxy; }
    QString ProxyBypassList() const { return proxyBypassList_; }
    void SetProxyBypassList(const QString &hosts) { proxyBypassList_ = hosts; }
    // Milliseconds; 0 stands for the default of 300000.
    int ConnectTimeout() const { return connectTimeout_; }
    void SetConnectTimeout(int milliseconds)
    {
        connectTimeout_ = milliseconds == 0 ? DefaultConnectTimeout : milliseconds;
    }
    NameResolution ResolveNames() const { return resolveNames_; }
    void SetResolveNames(NameResolution how) { resolveNames_ = how; }
    // On: failures only return false and set the state; off: they raise
    // ConnectionError or ESimpleFTPError with a text for the user.
    bool SilentExceptions() const { return silentExceptions_; }
    void SetSilentExceptions(bool on) { silentExceptions_ = on; }
    // A PEM file of certificate authorities that a TLS server is checked
    // against instead of the system's store (a test's own authority).
    void SetTrustedCertificates(const QString &pemFile) { trustedCertificates_ = pemFile; }

    ConnectionState State() const { return state_; }
    QString StateText() const { return StatusText(state_, hostName_); }

    // Opens the handle when there is none (loading libcurl the first time);
    // the connection itself is made by the protocol's client, so the base
    // alone never connects.
    virtual bool Connect();
    virtual bool Disconnect();

signals:
    void OnConnected(QObject *sender);
    void OnStateChange(QObject *sender, vordana::net::ConnectionState newState);

protected:
    CURL *handle() const { return handle_; }
    // The libcurl the handle was made with; only while there is a handle.
    const CurlApi &curl() const { return *curl_; }
    QString password() const { return password_; }
    void closeHandle();
    // Raises OnStateChange when the state changes (not while destroying).
    void setState(ConnectionState state);
    // After a failed connection: no connection, and unless silent the
    // error for the failure (userAccepted: the server took the user name).
    // When libcurl cannot be loaded, the error says that instead.
    void failConnection(int curlCode, bool userAccepted);
    bool destroying_ = false;

private:
    friend int openSocket(void *self, int purpose, struct ::curl_sockaddr *address);

    const CurlApi *curl_ = nullptr;
    CURL *handle_ = nullptr;
    int connectRetries_ = 3;
    QString hostName_;
    QString userName_;
    QString password_;
    quint16 port_ = 0;
    QString proxyName_;
    QString proxyBypassList_;
    int connectTimeout_ = DefaultConnectTimeout;
    NameResolution resolveNames_ = NameResolution::rnLocal;
    bool silentExceptions_ = true;
    QString trustedCertificates_;
    ConnectionState state_ = ConnectionState::NoConnection;
};

// The text of a connection failure for a libcurl error code.
QString ConnectionErrorText(int curlCode, bool userAccepted, const QString &host, const QString &user);

} // namespace vordana::net

Q_DECLARE_METATYPE(vordana::net::ConnectionState)
