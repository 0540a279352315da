#pragma once

#include <QProcess>
#include <QString>

namespace vordana::test {

// The vendor server of tools/vendor-server, started on free loopback ports
// with a throwaway signing key; stopped when this object goes.
class VendorServer {
public:
    explicit VendorServer(const QString &workDir);
    ~VendorServer();

    bool running() const { return httpPort_ != 0; }
    quint16 httpPort() const { return httpPort_; }
    quint16 ftpPort() const { return ftpPort_; }
    QString webServer() const; // "127.0.0.1:port"
    QString publicKey() const { return publicKey_; }
    QString keyFile() const { return keyFile_; }
    QString content(const QString &relative = QString()) const;
    QString submissions() const { return submissions_; }

    // Rewrites a served file.
    void write(const QString &relative, const QByteArray &bytes) const;
    // The signed lines that announce program as version under programName
    // (line 3 of the version file), made by the signing tool.
    QStringList announcement(const QString &version, const QString &programName, const QByteArray &program) const;

private:
    QProcess process_;
    QString workDir_;
    QString keyFile_;
    QString publicKey_;
    QString content_;
    QString submissions_;
    quint16 httpPort_ = 0;
    quint16 ftpPort_ = 0;
};

} // namespace vordana::test
