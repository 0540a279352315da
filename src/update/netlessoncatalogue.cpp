/*
 * Holds the vendor's lesson catalogue table and one HTTP download, which serves both the catalogue
 * refresh and a lesson package fetch. open stores the folders, offers a refresh, pings the vendor,
 * then reopens the table. refresh starts the catalogue download and spins the event loop until
 * downloadDone or downloadFailed sets one of its flags. runningFile_ records which download is
 * running, because a failure report carries no file name. cancelled_ makes the report of a
 * cancelled download vanish. installSelected relies on the folders stored by open, so open must
 * run first.
 */
#include "netlessoncatalogue.h"

#include "cataloguearchive.h"
#include "vendordownload.h"
#include "vendorhost.h"
#include "data/fieldnames.h"
#include "data/paths.h"
#include "data/table.h"
#include "base/error.h"
#include "base/messages.h"
#include "exchange/packagefiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <utility>

namespace vordana::update {

NetLessonCatalogue::NetLessonCatalogue(data::Table &netLessonTable, VendorHost &host,
                                       std::function<VendorSettings()> vendor, QObject *parent)
    : QObject(parent), table_(netLessonTable), host_(host), vendor_(std::move(vendor))
{
    // The three reports go to this object's handlers, and this object is the connection context,
    // so no report arrives once it is gone.
    setUpVendorDownload(http_, this,
                        {[this](qint64 total, qint64 readed) { emit progress(total, readed); },
                         [this](const QString &fileName) { downloadDone(fileName); },
                         [this] { downloadFailed(); }});
}

// downloadDone compares a finished file name against this path to recognise a lesson package, so
// it must stay the same path that installSelected downloads to.
QString NetLessonCatalogue::packageFile() const
{
    return paths::join(dirs_.exportTarget, exchange::packageFileName);
}

QString NetLessonCatalogue::catalogueArchive() const
{
    return paths::join(dirs_.root, QStringLiteral("netlessons/netlessons.zip"));
}

void NetLessonCatalogue::open(const exchange::ExchangeDirectories &dirs)
{
    dirs_ = dirs;
    // Reset at each opening, so the flag tells only about this opening.
    lessonFetched = false;
    // When the vendor does not answer, the return below skips openCatalogue, and the table stays
    // closed for this opening.
    table_.close();
    if (Messages::askYesNo(Messages::Icon::Confirmation,
                           QStringLiteral("Would you like to update the list of lessons available on the Internet?"))) {
        Messages::show(Messages::Icon::Confirmation, QStringLiteral("Connect to the Internet and click OK."),
                       Messages::Buttons::Ok);
        const VendorSettings vendor = vendor_();
        if (!host_.PingVendorHost(vendor)) {
            Messages::error(QStringLiteral("Unable to connect to") + QLatin1Char(' ') + vendor.domain +
                            QLatin1Char('.'));
            return;
        }
        refresh();
    }
    openCatalogue();
}

// Blocks until the catalogue download ends while events keep flowing, so both windows stay
// responsive.
void NetLessonCatalogue::refresh()
{
    cancelRunningDownload();
    // The handlers set these flags during the wait below, so stale values from an earlier refresh
    // would end it at once.
    catalogueDone_ = false;
    catalogueFailed_ = false;
    // The folder is made here: without it no catalogue could ever arrive.
    QDir().mkpath(QFileInfo(catalogueArchive()).path());
    // A refused start marks the refresh failed, so the wait loop below does not spin.
    if (!startDownload(vendor_().webUrl(QStringLiteral("/netlessons/netlessons.zip")), catalogueArchive(),
                       catalogueArchiveLimit))
        catalogueFailed_ = true;
    // Ends on either report, or when the download is no longer busy without having reported.
    while (!catalogueDone_ && !catalogueFailed_ && http_.Busy())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (catalogueDone_) {
        Messages::show(Messages::Icon::Confirmation, QStringLiteral("Lessons database file sucessfully retrieved!"),
                       Messages::Buttons::Ok);
        try {
            unpackCatalogue(catalogueArchive(), QFileInfo(catalogueArchive()).path());
        } catch (const Error &e) {
            // The download arrived but could not be unpacked, and the table opened afterwards
            // shows the older netlessons.db.
            Messages::error(e.text() + QStringLiteral(" The list of lessons fetched earlier is shown."));
        }
    } else {
        Messages::error(QStringLiteral("Lessons database file not found!"));
    }
}

void NetLessonCatalogue::cancelRunningDownload()
{
    if (!http_.Busy())
        return;
    // Set before cancelling so that the report the cancel produces is swallowed by downloadDone or
    // downloadFailed, which also clear the flag.
    cancelled_ = true;
    http_.CancelDownload();
    while (http_.Busy())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Returns false only while another download runs, and leaves that download untouched.
bool NetLessonCatalogue::startDownload(const QString &url, const QString &file, qint64 maxBytes)
{
    if (http_.Busy())
        return false;
    http_.SetMaxBytes(maxBytes);
    http_.SetURL(url);
    http_.SetFileName(file);
    http_.SetUseCache(false);
    // Read by downloadFailed to tell a failed catalogue from a failed lesson package.
    runningFile_ = file;
    emit progressShown(true);
    http_.StartDownload();
    return true;
}

void NetLessonCatalogue::openCatalogue()
{
    table_.setDatabaseName(QString());
    table_.setTableName(paths::join(dirs_.root, QStringLiteral("netlessons/netlessons.db")));
    // The catalogue comes unpacked from a downloaded archive, so it is opened as outside data.
    table_.setTrust(data::Trust::Outside);
    try {
        // An open failure is shown and swallowed, leaving the table closed and the window empty.
        table_.open();
    } catch (const Error &e) {
        Messages::error(e.text());
    }
}

void NetLessonCatalogue::installSelected()
{
    // No current entry, or a running download, makes the click do nothing.
    if (!table_.isOpen() || table_.isEmpty() || http_.Busy())
        return;
    // Resets the bar before the new download reports its size.
    emit progress(0, 0);
    QDir().mkpath(dirs_.exportTarget);
    // The URL is the current record's Http_Address. The false return needs no handling because the
    // busy case has already been excluded above.
    startDownload(table_.asString(field::Http_Address).trimmed(), packageFile(), lessonPackageLimit);
}

void NetLessonCatalogue::downloadDone(const QString &fileName)
{
    emit progressShown(false);
    // std::exchange reads and clears the flag in one step, so only one report is swallowed per
    // cancel.
    if (std::exchange(cancelled_, false))
        return;
    if (fileName == catalogueArchive()) {
        catalogueDone_ = true;
    } else if (fileName == packageFile()) {
        lessonFetched = true;
        Messages::show(Messages::Icon::Confirmation,
                       QStringLiteral("Lessons successfully retrieved. Click OK to proceed with import."),
                       Messages::Buttons::Ok);
        // The window reacts by accepting, which closes the catalogue.
        emit lessonArrived();
    }
}

void NetLessonCatalogue::downloadFailed()
{
    emit progressShown(false);
    if (std::exchange(cancelled_, false))
        return;
    if (runningFile_ == catalogueArchive()) {
        catalogueFailed_ = true;
    } else {
        // Any download other than the catalogue is a lesson package.
        Messages::error(QStringLiteral("Internet Lesson not found."));
    }
}

void NetLessonCatalogue::close()
{
    // The cancel comes first, so no report from a download still running arrives after the table
    // has closed.
    cancelRunningDownload();
    table_.close();
}

} // namespace vordana::update
