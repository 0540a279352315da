/*
 * Runs the update check and the install as a chain of downloads through one HttpDownload.
 * CheckForUpdate pings the vendor and fetches the version file. downloadDone routes each finished
 * file by its name. versionFileArrived verifies the signed announcement and compares versions,
 * which sets announced_ and installEnabled_. installUpdate then fetches the program, and
 * programArrived checks it against the announced size and SHA-256 before launcher_ runs it.
 */
#include "internetupdate.h"

#include "updatesignature.h"
#include "vendordownload.h"
#include "vendorhost.h"
#include "versionfile.h"
#include "base/messages.h"
#include "base/version.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>

namespace vordana::update {
namespace {

// These file names also decide, in downloadDone and downloadFailed, which step a finished or
// failed download belongs to.
const QString versionFileName = QStringLiteral("vdnversion.inf");
const QString programFileName = QStringLiteral("vdnpatch.exe");

void versionNotFound()
{
    Messages::show(Messages::Icon::Confirmation, QStringLiteral("Version information not found."),
                   Messages::Buttons::Ok);
}

// Whether the file holds exactly the bytes announced.
bool isAnnounced(const QString &program, const Announcement &announced)
{
    QFile file(program);
    // The size is compared first, so a file of the wrong length is refused without being hashed.
    if (!file.open(QIODevice::ReadOnly) || file.size() != announced.size)
        return false;
    QCryptographicHash sha256(QCryptographicHash::Sha256);
    // addData returns false when reading fails, and a read failure counts as not announced.
    return sha256.addData(&file) && sha256.result() == announced.sha256;
}

} // namespace

bool InternetUpdate::startProgram(const QString &program)
{
    QFile file(program);
    // The file is made executable for its owner first; if that fails, nothing is started and false
    // is returned.
    if (!file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser))
        return false;
    // The program runs detached, with its own folder as the working directory.
    return QProcess::startDetached(program, {}, QFileInfo(program).absolutePath());
}

InternetUpdate::InternetUpdate(VendorHost &host, std::function<VendorSettings()> vendor, const QString &programDir,
                               Launcher launcher, QObject *parent)
    : QObject(parent), host_(host), vendor_(std::move(vendor)), programDir_(programDir), launcher_(std::move(launcher))
{
    // Progress is passed on as a signal; completion and failure are routed to downloadDone and
    // downloadFailed.
    setUpVendorDownload(http_, this,
                        {[this](qint64 total, qint64 readed) { emit progress(total, readed); },
                         [this](const QString &fileName) { downloadDone(fileName); },
                         [this] { downloadFailed(); }});
}

QString InternetUpdate::versionFilePath() const
{
    return QDir(programDir_).filePath(versionFileName);
}

QString InternetUpdate::programPath() const
{
    return QDir(programDir_).filePath(programFileName);
}

void InternetUpdate::CheckForUpdate()
{
    const VendorSettings vendor = vendor_();
    if (host_.PingVendorHost(vendor))
        DownloadVersionFile();
    else
        Messages::error(QStringLiteral("Error! Unable to connect to the") + QLatin1Char(' ') + vendor.domain +
                        QStringLiteral(" web site.") + QStringLiteral("\t\n") +
                        QStringLiteral("Check your Internet connection and try again."));
}

void InternetUpdate::DownloadVersionFile()
{
    if (http_.Busy())
        return;
    // Removing the old file first means no earlier version file stays at that path once the new
    // download starts.
    QFile::remove(versionFilePath());
    startDownload(vendor_().webUrl(QStringLiteral("/vdnversion.inf")), versionFilePath(), versionFileLimit);
}

void InternetUpdate::installUpdate()
{
    if (!installEnabled_ || !announced_)
        return;
    // When the announced program is exactly "vdnpatch.exe", the fixed /vdnpatch.bin on the vendor
    // web site is fetched; any other value is used as the URL itself.
    const QString url = announced_->program != programFileName ? announced_->program
                                                                : vendor_().webUrl(QStringLiteral("/vdnpatch.bin"));
    // The download is capped at the announced size, so a longer file cannot arrive whole.
    startDownload(url, programPath(), announced_->size);
}

void InternetUpdate::startDownload(const QString &url, const QString &file, qint64 maxBytes)
{
    if (http_.Busy())
        return; // one download at a time; the running one goes on
    http_.SetURL(url);
    http_.SetFileName(file);
    http_.SetUseCache(false);
    http_.SetMaxBytes(maxBytes);
    // The busy cursor lasts from here until downloadDone or downloadFailed resets it.
    busy_.emplace();
    http_.StartDownload();
}

void InternetUpdate::downloadDone(const QString &fileName)
{
    busy_.reset();
    emit downloadEnded();
    // A finished file whose name is neither known name only ends the busy state.
    const QString name = QFileInfo(fileName).fileName();
    if (name == versionFileName)
        versionFileArrived();
    else if (name == programFileName)
        programArrived();
}

void InternetUpdate::versionFileArrived()
{
    QFile file(versionFilePath());
    std::optional<VersionFile> version;
    if (file.open(QIODevice::ReadOnly))
        version = readVersionFile(file);
    if (!version) {
        // Too short to name a version and a program: nothing is changed.
        versionNotFound();
        return;
    }
    const std::optional<Announcement> announced = verifiedAnnouncement(*version, vendor_().updatePublicKey);
    if (!announced) {
        // Whatever was offered before is withdrawn: only a signed
        // announcement offers an update.
        announced_.reset();
        installEnabled_ = false;
        emit changed();
        Messages::error(QStringLiteral("The update announced on the Vordana web site cannot be verified as coming "
                                       "from Vordana, so it is not offered. Vordana goes on as before; try the update "
                                       "again later."));
        return;
    }
    // The online version and the notes are taken only after the signature has checked out.
    shownLines_ = version->shownLines();
    onlineVersion_ = version->version;
    // Both versions are parsed with the locale's decimal point. An equal version counts as
    // current, so only a strictly higher signed version enables Install.
    const QChar separator = QLocale().decimalPoint().at(0);
    // The signed version decides, against the version that runs.
    const bool current =
        versionNumber(QLatin1String(programVersion), separator) >= versionNumber(announced->version, separator);
    installEnabled_ = !current;
    announced_ = current ? std::nullopt : announced;
    emit changed();
    if (current)
        Messages::show(Messages::Icon::Confirmation,
                       QStringLiteral("You have the most current version of Vordana. No update is necessary."),
                       Messages::Buttons::Ok);
    else
        Messages::information(QStringLiteral("An updated Version is available. Click Install to proceed."));
}

void InternetUpdate::programArrived()
{
    const QString program = programPath();
    // An arrival with nothing announced, for example after a later check withdrew the offer, is
    // refused the same way.
    if (!announced_ || !isAnnounced(program, *announced_)) {
        QFile::remove(program);
        Messages::error(QStringLiteral(
            "The update that was downloaded cannot be verified as coming from Vordana, so it has not been started. "
            "Vordana goes on as before; try the update again later."));
        return;
    }
    if (!launcher_(program))
        Messages::error(QStringLiteral("Error."));
    emit endApplication();
}

void InternetUpdate::downloadFailed()
{
    busy_.reset();
    emit downloadEnded();
    // The kind of failure is chosen by the file the download was writing: the update program, or
    // anything else.
    if (QFileInfo(http_.FileName()).fileName() == programFileName)
        Messages::error(QStringLiteral("The version information was found, but the update program could not be "
                                       "downloaded. Check your Internet connection and click Install to try again."));
    else
        versionNotFound();
}

} // namespace vordana::update
