#pragma once

#include "busycursor.h"
#include "vendorsettings.h"
#include "versionfile.h"
#include "net/httpdownload.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

namespace vordana::update {

class VendorHost;

// The program update as the update window shows it: Check pings the vendor
// and fetches the version file, whose signed announcement names the
// version, the update program, its size and its SHA-256. Only an
// announcement whose signature checks out and whose version is higher than
// the running program's offers an update; Install then fetches the update
// program (no more bytes than announced), checks that it is the one
// announced, starts it and asks for the program to end. An update program
// that is not the one announced is removed unstarted and the program goes
// on.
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
    // Install: fetches the update program the last version file announced;
    // nothing while no newer update is announced.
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
    void startDownload(const QString &url, const QString &file, qint64 maxBytes);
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
    std::optional<Announcement> announced_; // what Install fetches; set while it is enabled
    bool installEnabled_ = false;
};

} // namespace vordana::update
