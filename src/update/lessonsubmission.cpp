/*
 * Sends an exported lesson package to the vendor. send checks the vendor host, the package and the
 * FTP login, then renames the package under a newly drawn submission name. It asks for details
 * through askDetails_, adds the details table to the archive and uploads the archive by FTP. Each
 * failure before the rename shows a message and returns an empty string. After the rename, details
 * and upload failures are reported, but the archive path is still returned.
 */
#include "lessonsubmission.h"

#include "busycursor.h"
#include "submissionarchive.h"
#include "vendorhost.h"
#include "data/paths.h"
#include "data/tablecopy.h"
#include "data/tablelocation.h"
#include "base/error.h"
#include "base/messages.h"
#include "exchange/packagefiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace vordana::update {
namespace {

const QString detailsFileName = QStringLiteral("submitnetlessons.db");

void plainMessage(const QString &text)
{
    Messages::show(Messages::Icon::Information, text, Messages::Buttons::Ok);
}

} // namespace

LessonSubmission::LessonSubmission(VendorHost &host, std::function<VendorSettings()> vendor, AskDetails askDetails,
                                   DrawNumber draw)
    : host_(host), vendor_(std::move(vendor)), askDetails_(std::move(askDetails)),
      draw_(draw ? std::move(draw) : DrawNumber(drawSubmissionNumber))
{
    ftp_.setObjectName(QStringLiteral("upload"));
    // The FTP connection is set up once: passive, binary, Unix file system, three connect tries
    // and a connect timeout of 300000.
    ftp_.SetPassive(true);
    ftp_.SetTransferType(net::FtpTransferType::ttBinary);
    ftp_.SetFileSystemType(net::FtpFileSystem::ftUnix);
    ftp_.SetConnectRetries(3);
    ftp_.SetConnectTimeout(300000);
    ftp_.SetSilentExceptions(false);
}

QString LessonSubmission::send(const QString &destination, const QString &root)
{
    // The busy cursor lasts for the whole send, including the details dialog and the upload.
    BusyCursor busy;
    const VendorSettings vendor = vendor_();
    if (!host_.PingVendorHost(vendor)) {
        Messages::error(QStringLiteral("Unable to connect to") + QLatin1Char(' ') + vendor.domain + QLatin1Char('.') +
                        QStringLiteral(" Check your Internet connection and try again."));
        return {};
    }
    const QString package = paths::join(destination, exchange::packageFileName);
    if (!QFile::exists(package)) {
        Messages::error(QStringLiteral(
            "Unable to find a file to send to Vordana. First, use the Export tab to create an export lesson file in "
            "the default destination path and then return here to send it to Vordana."));
        return {};
    }
    if (vendor.ftpUser.isEmpty() || vendor.ftpPassword.isEmpty()) {
        Messages::error(QStringLiteral("No FTP login is set for sending lessons to Vordana, so nothing was sent. Ask "
                                       "the person who looks after Vordana to set the FTP user and password in the "
                                       "settings."));
        return {};
    }
    // A number already used in the folder is drawn again, so an earlier
    // submission is never replaced.
    QString archive;
    do
        archive = paths::join(destination, submissionName(draw_(), exchange::packageFileName));
    while (QFile::exists(archive));
    // After a successful rename the package no longer exists under its export name, so sending
    // again needs a new export.
    if (std::rename(QFile::encodeName(package).constData(), QFile::encodeName(archive).constData()) != 0) {
        Messages::error(QStringLiteral("The lesson file %1 could not be renamed for sending. Check that the folder "
                                       "can be written to and try again.")
                            .arg(package));
        return {};
    }
    askDetails_();
    const QString details = paths::join(root, detailsFileName);
    // When the details table is missing, its path is shown as the error and the archive is
    // uploaded without it.
    if (data::tableExists(QString(), details)) {
        try {
            // The vendor reads the details as a table file, wherever the
            // installation keeps its tables.
            const data::TableLocation at = data::locateTable(QString(), details);
            QTemporaryDir copy;
            QString file = paths::find(details);
            // A table kept on a server is copied into a file in a temporary directory so that it
            // can be added to the archive. That directory is deleted at the end of the try block,
            // after addToArchive.
            if (at.onServer()) {
                file = copy.filePath(detailsFileName);
                data::copyTable(at, data::tableFileAt(file));
            }
            addToArchive(archive, file);
        } catch (const Error &e) {
            // An Error while locating, copying or adding the details is shown, and the upload
            // still goes ahead.
            Messages::error(e.text());
        }
    } else {
        Messages::error(details);
    }
    upload(destination, archive);
    return archive;
}

bool LessonSubmission::upload(const QString &destination, const QString &archive)
{
    const VendorSettings vendor = vendor_();
    // This sentence is added to each failure message, because the renamed archive stays in the
    // folder.
    const QString keep = QStringLiteral(" The lessons stay in %1; export them again to send them once more.")
                             .arg(archive);
    try {
        ftp_.SetHostName(vendor.host());
        ftp_.SetPort(vendor.ftpPort());
        ftp_.SetUserName(vendor.ftpUser);
        ftp_.SetPassword(vendor.ftpPassword);
        // Disconnecting first drops any session left from an earlier upload before the new login
        // is used.
        ftp_.Disconnect();
        if (!ftp_.Connect()) {
            plainMessage(QStringLiteral("Unable to connect to %1").arg(vendor.host()) + keep);
            return false;
        }
    } catch (const Error &e) {
        plainMessage(e.text() + keep);
        return false;
    }
    try {
        ftp_.SetLocalDir(destination);
        // A false result becomes an Error, so one handler reports both kinds of failure and
        // disconnects.
        if (!ftp_.UploadFile(archive))
            throw Error(QStringLiteral("Error putting %1").arg(archive));
    } catch (const Error &e) {
        ftp_.Disconnect();
        plainMessage(e.text() + keep);
        return false;
    }
    ftp_.Disconnect();
    Messages::information(QStringLiteral("Lesson Successfully Uploaded to Vordana."));
    return true;
}

} // namespace vordana::update
