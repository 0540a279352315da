#pragma once

#include "httpdownloadthread.h"

#include <QObject>
#include <QString>

namespace vordana::net {

// Downloads one URL over HTTP/1.0 into a file without blocking the windows:
// a worker thread fetches, and progress, success and failure arrive as
// signals on the thread that owns the component. A failure is any failure:
// no server, a status other than 2xx, a missing length (with BinaryData on),
// a body shorter than announced or longer than MaxBytes, a server that
// stalls for StallTimeout, a download that outlasts its Deadline, a file
// that cannot be written, or a cancel. Nothing is then left at the target;
// a file already there stays as it was. An https address is fetched only
// from a server whose certificate the trusted authorities vouch for. When
// libcurl cannot be loaded, the failure is preceded by a message saying so.
class HttpDownload : public QObject {
    Q_OBJECT
public:
    explicit HttpDownload(QObject *parent = nullptr);
    // Cancels a running download; no signal follows.
    ~HttpDownload() override;

    QString Agent() const { return settings_.agent; }
    void SetAgent(const QString &agent) { settings_.agent = agent; }
    bool BinaryData() const { return settings_.binaryData; }
    void SetBinaryData(bool on) { settings_.binaryData = on; }
    QString URL() const { return settings_.url; }
    void SetURL(const QString &url) { settings_.url = url; }
    bool UseCache() const { return settings_.useCache; }
    void SetUseCache(bool on) { settings_.useCache = on; }
    QString FileName() const { return settings_.fileName; }
    void SetFileName(const QString &fileName) { settings_.fileName = fileName; }
    QString UserName() const { return settings_.userName; }
    void SetUserName(const QString &userName) { settings_.userName = userName; }
    QString Password() const { return settings_.password; }
    void SetPassword(const QString &password) { settings_.password = password; }
    QString PostQuery() const { return settings_.postQuery; }
    void SetPostQuery(const QString &postQuery) { settings_.postQuery = postQuery; }
    QString Referer() const { return settings_.referer; }
    void SetReferer(const QString &referer) { settings_.referer = referer; }
    bool WaitThread() const { return waitThread_; }
    void SetWaitThread(bool on) { waitThread_ = on; }
    // Milliseconds without a byte from the server before the download fails.
    int StallTimeout() const { return settings_.stallTimeout; }
    void SetStallTimeout(int milliseconds) { settings_.stallTimeout = milliseconds; }
    // Milliseconds the whole download may take, however steadily bytes come.
    int Deadline() const { return settings_.deadline; }
    void SetDeadline(int milliseconds) { settings_.deadline = milliseconds; }
    // The most bytes the body may hold; whoever starts a download sets it
    // for what it fetches. A longer body, or a longer announced length,
    // fails without writing past it.
    qint64 MaxBytes() const { return settings_.maxBytes; }
    void SetMaxBytes(qint64 bytes) { settings_.maxBytes = bytes; }
    // A PEM file of certificate authorities that https servers are checked
    // against instead of the system's store (a test's own authority).
    void SetTrustedCertificates(const QString &pemFile) { settings_.trustedCertificates = pemFile; }

    // Starts the download; does nothing while one runs. With WaitThread on
    // it returns when the download has ended, handling events meanwhile.
    void StartDownload();
    void CancelDownload();
    bool Busy() const { return worker_ != nullptr; }
    // The outcome of the last finished download.
    bool Result() const { return result_; }

signals:
    // After every block; sender is the worker. totalSize is 0 when the
    // server sent no length.
    void OnProgress(QObject *sender, qint64 totalSize, qint64 readed);
    void OnDoneFile(QObject *sender, const QString &fileName, qint64 fileSize);
    void OnError(QObject *sender);

private:
    void WorkerFinished();

    HttpGetSettings settings_;
    bool waitThread_ = false;
    bool result_ = false;
    HttpDownloadThread *worker_ = nullptr;
};

} // namespace vordana::net
