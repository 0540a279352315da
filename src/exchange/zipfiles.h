#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

typedef struct zip zip_t;

namespace vordana::files {
class ZipApi;
}

// ZIP archives through libzip (opened on first use): written with deflate at
// level 9, read entry by entry so every name and kind can be checked before
// anything is written. Every action throws vordana::Error with
// files::zipMissingText when libzip cannot be loaded.
namespace vordana::exchange {

using Progress = std::function<void(int percent)>;

// The files below base whose names match at least one of the wildcard
// patterns (any letter case), searched in every subfolder; as paths relative
// to base with '/', sorted.
QStringList filesMatching(const QString &base, const QStringList &patterns);

// Writes a new archive (replacing any file there) holding the files, named
// by their paths relative to base. Throws vordana::Error on failure.
void writeZip(const QString &archive, const QString &base, const QStringList &relativeFiles,
              const Progress &progress);

struct ZipEntry {
    QString name;       // as stored
    qint64 size = 0;    // uncompressed, as the archive declares it
    bool directory = false;
    bool regular = true; // false for links, devices and other special entries
};

// An archive opened for reading. Throws vordana::Error, with a text naming
// the file, when it is missing, not a ZIP archive or damaged.
class ZipReader {
public:
    explicit ZipReader(const QString &archive);
    ~ZipReader();
    ZipReader(const ZipReader &) = delete;
    ZipReader &operator=(const ZipReader &) = delete;

    const QList<ZipEntry> &entries() const { return entries_; }
    // Writes entry number index into the new file target; fails (throws)
    // when the data is damaged or larger than declared. Calls written with
    // the number of bytes of each piece written.
    void extract(int index, const QString &target, const std::function<void(qint64)> &written);

private:
    [[noreturn]] void damaged() const;

    QString archive_;
    const files::ZipApi &lib_;
    zip_t *zip_ = nullptr;
    QList<ZipEntry> entries_;
};

// An entry of an archive from outside, checked for unpacking: its index,
// the path it unpacks to (relative to the target folder) and its declared
// size.
struct PlannedEntry {
    int index = 0;
    QString path;
    qint64 size = 0;
    bool directory = false;
};

// Every entry of an archive from outside, checked before anything is
// written. When one may not be unpacked (a name that would land outside the
// target folder or name a device, a link or special file, or a declared size
// past perEntryLimit), refusedEntry names the first such entry and why says
// why.
struct UnpackPlan {
    QList<PlannedEntry> entries;
    QString refusedEntry;
    QString why;
};
UnpackPlan planUnpack(const ZipReader &zip, qint64 perEntryLimit);

// The sum of the entries' declared sizes; nothing when it would pass the
// largest qint64.
std::optional<qint64> declaredTotal(const QList<PlannedEntry> &entries);

} // namespace vordana::exchange
