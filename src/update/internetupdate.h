#pragma once

#include "busycursor.h"
#include "vendorsettings.h"
#include "net/httpdownload.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

namespace vordana::update {

class VendorHost;

// The program update as the update window shows it: Check pings the vendor
// and fetches the version file, which announces a version, names the
// update program and carries its signature; when the announced version is
// higher, Install fetches the update program, checks the vendor's
// signature, starts it and asks for the program to end. An update program
// whose signature does not check out is removed unstarted and the program
// goes on.
class InternetUpdate : public QObject {
    Q_OBJECT
public:
    // Starts a verified update program; true when it started.
    using Launcher = std::function<bool(const QString &program)>;
    static bool startProgram(const QString &program);

    InternetUpdate(VendorHost &host, std::function<VendorSettings()> vendor, const QString &programDir,
                   Launcher launcher = startProgram, QObject *parent = nullptr);

    void setCurrentVersion(const QString &version) { currentVersion_ = version; }
    QString currentVersion() const { return currentVersion_; }
    QString onlineVersion() const { return onlineVersion_; }
    // The heading and release notes of the last version file; empty before.
    const std::optional<QStringList> &shownLines() const { return shownLines_; }
    bool installEnabled() const { return installEnabled_; }
    QString versionFilePath() const;
    QString programPath() const;
    net::HttpDownload &download() { return http_; }

    void CheckForUpdate();
    // Install: fetches the update program the last version file named.
    void installUpdate();

signals:
    // Labels, memo or Install changed.
    void changed();
    void progress(qint64 totalSize, qint64 readed);
    void downloadEnded();
    // The update program has been started (or failed to start): the
    // program ends now.
    void endApplication();

private:
    void DownloadVersionFile();
    void startDownload(const QString &url, const QString &file);
    void downloadDone(const QString &fileName);
    void downloadFailed();
    void versionFileArrived();
    void programArrived();

    VendorHost &host_;
    std::function<VendorSettings()> vendor_;
    QString programDir_;
    Launcher launcher_;
    net::HttpDownload http_;
    std::optional<BusyCursor> busy_;
    QString currentVersion_;
    QString onlineVersion_;
    std::optional<QStringList> shownLines_;
    QString programUrl_;
    QString signature_;
    bool installEnabled_ = false;
};

} // namespace vordana::update
