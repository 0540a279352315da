/*
 * Connects the Internet tab's two actions to the vendor. Fetching pings the vendor host, runs the
 * catalogue window on the tab's directories, and imports the package it fetched. Sending passes
 * the export destination and root to LessonSubmission. The submission's details callback opens the
 * details window on root_, so sendLessons stores root_ before it calls send.
 */
#include "internetlessonactions.h"

#include "netlessonswindow.h"
#include "submitwindow.h"
#include "vendorhost.h"
#include "base/messages.h"
#include "exchange/importexportwindow.h"

namespace vordana::update {

InternetLessonActions::InternetLessonActions(NetLessonsWindow &catalogue, SubmitLessonsWindow &details,
                                             VendorHost &host, std::function<VendorSettings()> vendor,
                                             LessonSubmission::DrawNumber draw)
    : catalogue_(catalogue), details_(details), host_(host), vendor_(vendor),
      submission_(host, vendor,
                  [this] {
                      // The lambda reads root_ when the submission calls it, not when the object
                      // is built.
                      details_.setRoot(root_);
                      details_.exec();
                  },
                  std::move(draw))
{
}

void InternetLessonActions::fetchLessons(exchange::ImportExportWindow &window)
{
    const VendorSettings vendor = vendor_();
    if (!host_.PingVendorHost(vendor)) {
        Messages::error(QStringLiteral("Unable to connect to") + QLatin1Char(' ') + vendor.domain + QLatin1Char('.') +
                        QStringLiteral(" Check your Internet connection and try again."));
        return;
    }
    catalogue_.setDirectories(window.directories());
    // The catalogue window opens only once the ping has succeeded.
    catalogue_.exec();
    // The Import tab is shown in every case; a package is imported only when the catalogue reports
    // that a lesson was fetched.
    window.showImportTab();
    if (catalogue_.lessonFetched()) {
        window.chooseImportFile(catalogue_.catalogue().packageFile());
        window.importPackage();
    }
}

void InternetLessonActions::sendLessons(exchange::ImportExportWindow &window)
{
    root_ = window.directories().root;
    submission_.send(window.destinationDir(), root_);
}

} // namespace vordana::update
