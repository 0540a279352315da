#pragma once

#include "vendorsettings.h"
#include "net/ftpupload.h"

#include <functional>

namespace vordana::update {

class VendorHost;

// Sending lessons to the vendor: the package made on the Export tab is
// renamed to a numbered archive, the submitter's details are asked for and
// added to it as the table submitnetlessons.db, and the archive is uploaded
// to the vendor's FTP server with the installation's FTP login (over TLS
// when the server offers it). Without a login nothing is sent. Every
// outcome is told in a message.
class LessonSubmission {
public:
    // Shows the details window; returns when it has been closed.
    using AskDetails = std::function<void()>;
    using DrawNumber = std::function<quint32()>;

    LessonSubmission(VendorHost &host, std::function<VendorSettings()> vendor, AskDetails askDetails,
                     DrawNumber draw = {});

    // destination: the Export tab's destination folder; root: the
    // installation's root, which keeps the details table. The archive
    // sent (or kept after a failure), or empty when none was made.
    QString send(const QString &destination, const QString &root);
    net::FtpUpload &upload() { return ftp_; }

private:
    bool upload(const QString &destination, const QString &archive);

    VendorHost &host_;
    std::function<VendorSettings()> vendor_;
    AskDetails askDetails_;
    DrawNumber draw_;
    net::FtpUpload ftp_;
};

} // namespace vordana::update
