#pragma once

#include "vendorsettings.h"
#include "exchange/directories.h"
#include "net/httpdownload.h"

#include <QObject>

#include <functional>

namespace vordana::data {
class Table;
}

namespace vordana::update {

class VendorHost;

// The vendor's lesson catalogue as the catalogue window shows it. On each
// opening it offers to refresh the catalogue (netlessons/netlessons.zip on
// the vendor's web server, unpacked as an untrusted archive into the
// installation's netlessons folder) and then shows netlessons.db; Install
// Selected Title fetches the package of the current entry into the Export
// Target folder. The refresh waits for its download while the windows stay
// alive, and that wait always ends: a lesson download still running is
// cancelled first, and the wait ends with the download, whatever its outcome.
class NetLessonCatalogue : public QObject {
    Q_OBJECT
public:
    NetLessonCatalogue(data::Table &netLessonTable, VendorHost &host, std::function<VendorSettings()> vendor,
                       QObject *parent = nullptr);

    // Offers to refresh the catalogue, then opens it.
    void open(const exchange::ExchangeDirectories &dirs);
    // Install Selected Title.
    void installSelected();
    // Cancels a running download and closes the catalogue table.
    void close();

    // A lesson package arrived during this opening.
    bool lessonFetched = false;
    QString packageFile() const;
    QString catalogueArchive() const;
    net::HttpDownload &download() { return http_; }

signals:
    void progress(qint64 totalSize, qint64 readed);
    void progressShown(bool shown);
    // The package is here: the window closes.
    void lessonArrived();

private:
    void refresh();
    void cancelRunningDownload();
    bool startDownload(const QString &url, const QString &file, qint64 maxBytes);
    void downloadDone(const QString &fileName);
    void downloadFailed();
    void openCatalogue();

    data::Table &table_;
    VendorHost &host_;
    std::function<VendorSettings()> vendor_;
    net::HttpDownload http_;
    exchange::ExchangeDirectories dirs_;
    QString runningFile_;
    bool catalogueDone_ = false;
    bool catalogueFailed_ = false;
    bool cancelled_ = false;
};

} // namespace vordana::update
