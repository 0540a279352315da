#pragma once

#include <QString>
#include <QThread>
#include <atomic>

namespace vordana::net {

// What one download uses, copied from the component when it starts.
struct HttpGetSettings {
    QString agent;
    QString url;
    QString fileName;
    QString userName;
    QString password;
    QString postQuery;
    QString referer;
    bool binaryData = true;
    bool useCache = false;
    int stallTimeout = 30000; // milliseconds without a byte before giving up
    int deadline = 600000;    // milliseconds the whole download may take
    qint64 maxBytes = 0;      // the most the body may hold
    QString trustedCertificates; // PEM file of the authorities https servers are checked against; empty: the system's
};

// The worker of one HTTP download. It writes the body to a temporary file
// beside the target and renames it only when the whole body arrived with a
// 2xx status, so a failed download never leaves a file at the target.
// Progress is reported after every block of at most 1025 bytes; the signal
// is queued to the thread of its receiver.
class HttpDownloadThread : public QThread {
    Q_OBJECT
public:
    explicit HttpDownloadThread(const HttpGetSettings &settings, QObject *parent = nullptr);

    // Asks the download to stop; it ends within about a second, as a failure.
    void Cancel() { cancelled_ = true; }
    bool Result() const { return result_; }
    qint64 FileSize() const { return contentLength_; }
    // The download failed because libcurl could not be loaded.
    bool CurlMissing() const { return curlMissing_; }
    const QString &FileName() const { return settings_.fileName; }

signals:
    void Progress(qint64 totalSize, qint64 readed);

protected:
    void run() override;

private:
    const HttpGetSettings settings_;
    std::atomic_bool cancelled_{false};
    bool result_ = false;
    bool curlMissing_ = false;
    qint64 contentLength_ = 0;

    friend class Transfer;
};

} // namespace vordana::net
