#pragma once

#include "internetconnection.h"

QT_FORWARD_DECLARE_CLASS(QFile)

namespace vordana::net {

// A failed FTP operation, raised when SilentExceptions is off.
class ESimpleFTPError : public Error {
public:
    using Error::Error;
};

enum class FtpTransferType { ttBinary, ttAscii, ttUnknown };
enum class FtpFileSystem { ftUnix, ftUnknown };

struct FtpProgress {
    qint64 BytesTransferred = 0;
    qint64 FileSize = 0;
    int FileNumber = 0;
    int FileCount = 0;
    QString FileName;
};

// Puts local files on an FTP server over libcurl. The calls block the
// calling thread, which keeps handling its events during a transfer.
// Remote paths that do not start with a slash are relative to the login's
// directory.
class FtpUpload : public InternetConnection {
    Q_OBJECT
public:
    explicit FtpUpload(QObject *parent = nullptr);
    // Disconnects first, without signals.
    ~FtpUpload() override;

    FtpTransferType TransferType() const { return transferType_; }
    void SetTransferType(FtpTransferType type) { transferType_ = type; }
    QString LocalDir() const { return localDir_; }
    void SetLocalDir(const QString &dir) { localDir_ = dir; }
    // When connected, asks the server; otherwise the stored directory.
    QString RemoteDir() const { return ReadRemoteDir(); }
    void SetRemoteDir(const QString &dir) { ChangeRemoteDir(dir); }
    FtpFileSystem FileSystemType() const { return fileSystemType_; }
    void SetFileSystemType(FtpFileSystem type) { ChangeFileSystemType(type); }
    bool Passive() const { return passive_; }
    void SetPassive(bool on) { passive_ = on; }
    qint64 CurFileSize() const { return progress_.FileSize; }
    // The server's last answer after connecting.
    QString LastResponse() const { return lastResponse_; }

    bool Connect() override;
    bool Disconnect() override;
    void ChangeRemoteDir(const QString &dir);
    QString ReadRemoteDir() const;
    void ChangeFileSystemType(FtpFileSystem type);
    // A name with a directory part is sent from there under its bare name;
    // a bare name is taken from LocalDir. Both go to the remote directory.
    bool UploadFile(const QString &fileName);
    bool UploadFileTo(const QString &localFile, const QString &remoteFile);

signals:
    void OnDirectoryChange(QObject *sender);
    // Lets a handler change the login before connecting (direct connection).
    void OnLogin(QObject *sender, QString &userName, QString &password);
    void OnTransferProgress(QObject *sender, const vordana::net::FtpProgress &progressInfo);
    void OnDisconnected(QObject *sender);

private:
    friend struct FtpCallbacks;
    // Runs one request on the open handle; false with the libcurl code.
    bool perform(const QString &remotePath, bool upload, int *code = nullptr);
    QString remoteUrl(const QString &remotePath) const;
    void reportProgress(qint64 bytes);

    FtpTransferType transferType_ = FtpTransferType::ttBinary;
    QString localDir_;
    QString remoteDir_;
    FtpFileSystem fileSystemType_ = FtpFileSystem::ftUnix;
    bool passive_ = false;
    FtpProgress progress_;
    QString lastResponse_;
    QString lastLine_;
    bool userAccepted_ = false;
    QFile *source_ = nullptr;
    bool busy_ = false;
    bool abort_ = false;
};

} // namespace vordana::net
