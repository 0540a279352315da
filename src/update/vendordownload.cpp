#include "vendordownload.h"

#include "net/httpget.h"

namespace vordana::update {

void setUpVendorDownload(net::THTTPGet &http, QObject *receiver, DownloadReports reports)
{
    http.setObjectName(QStringLiteral("HTTPGet1"));
    http.SetBinaryData(true);
    http.SetUseCache(false);
    http.SetWaitThread(false);
    QObject::connect(&http, &net::THTTPGet::OnProgress, receiver,
                     [progress = std::move(reports.progress)](QObject *, qint64 total, qint64 readed) {
                         progress(total, readed);
                     });
    QObject::connect(&http, &net::THTTPGet::OnDoneFile, receiver,
                     [done = std::move(reports.done)](QObject *, const QString &fileName, qint64) { done(fileName); });
    QObject::connect(&http, &net::THTTPGet::OnError, receiver,
                     [failed = std::move(reports.failed)](QObject *) { failed(); });
}

} // namespace vordana::update
