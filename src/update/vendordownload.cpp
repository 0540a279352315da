/*
 * Gives each vendor download the same settings and forwards its three signals to plain callbacks.
 * Each callback is moved into its connection, and receiver is the connection context.
 */
#include "vendordownload.h"

#include "net/httpdownload.h"

namespace vordana::update {

void setUpVendorDownload(net::HttpDownload &http, QObject *receiver, DownloadReports reports)
{
    http.setObjectName(QStringLiteral("download"));
    http.SetBinaryData(true);
    http.SetUseCache(false);
    http.SetWaitThread(false);
    QObject::connect(&http, &net::HttpDownload::OnProgress, receiver,
                     [progress = std::move(reports.progress)](QObject *, qint64 total, qint64 readed) {
                         progress(total, readed);
                     });
    QObject::connect(&http, &net::HttpDownload::OnDoneFile, receiver,
                     [done = std::move(reports.done)](QObject *, const QString &fileName, qint64) { done(fileName); });
    QObject::connect(&http, &net::HttpDownload::OnError, receiver,
                     [failed = std::move(reports.failed)](QObject *) { failed(); });
}

} // namespace vordana::update
