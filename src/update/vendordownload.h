#pragma once

#include <QString>

#include <functional>

class QObject;

namespace vordana::net {
class HttpDownload;
}

namespace vordana::update {

// The most bytes the catalogue archive and a lesson package fetched from
// the vendor may hold. (The version file has its own limit, and the update
// program the size its announcement gives.)
inline constexpr qint64 catalogueArchiveLimit = 8LL * 1024 * 1024;
inline constexpr qint64 lessonPackageLimit = 64LL * 1024 * 1024;

// What a download from the vendor reports to the part that started it.
struct DownloadReports {
    std::function<void(qint64 total, qint64 readed)> progress;
    std::function<void(const QString &fileName)> done;
    std::function<void()> failed;
};

// Sets up http as every download from the vendor runs: the file as it
// stands (binary, with its length), never from a cache, without waiting for
// the end; its reports go to receiver while it lives.
void setUpVendorDownload(net::HttpDownload &http, QObject *receiver, DownloadReports reports);

} // namespace vordana::update
