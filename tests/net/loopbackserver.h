#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace vordana::test {

// A Python server script from tests/net run on 127.0.0.1 for one test: it
// prints the port it listens on, and is killed when this object goes.
class LoopbackServer {
public:
    LoopbackServer(const QString &script, const QStringList &arguments = {});
    ~LoopbackServer();
    int port() const { return port_; }

private:
    QProcess process_;
    int port_ = 0;
};

// A certificate made for one test with the openssl tool: a self-signed
// certificate for the given subjectAltName (such as "IP:127.0.0.1") and its
// key, as PEM files in dir. The certificate is its own authority: a client
// trusts the server only when told to trust this file.
struct TestCertificate {
    QString certificate;
    QString key;
};
TestCertificate makeCertificate(const QString &dir, const QString &subjectAltName = QStringLiteral("IP:127.0.0.1"));

} // namespace vordana::test
