/*
 * Unpacks a catalogue zip into dir in three stages. First the entries are planned and checked
 * against catalogueUnpackLimit and against the free space on the target disk. Next every file
 * entry is extracted into a hidden staging directory inside dir. Only then is each file renamed to
 * its place in dir. Every refusal before staging throws Error before this function writes
 * anything.
 */
#include "cataloguearchive.h"

#include "data/paths.h"
#include "base/error.h"
#include "exchange/zipfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace vordana::update {

void unpackCatalogue(const QString &archive, const QString &dir)
{
    exchange::ZipReader zip(archive);
    // planUnpack checks each entry; a non-empty refusedEntry names the first one it refused, and
    // why holds the reason.
    const exchange::UnpackPlan plan = exchange::planUnpack(zip, catalogueUnpackLimit);
    if (!plan.refusedEntry.isEmpty())
        throw Error(QStringLiteral("The lesson list %1 holds the entry \"%2\", which cannot be unpacked safely: %3.")
                        .arg(archive, plan.refusedEntry, plan.why));
    const std::optional<qint64> total = exchange::declaredTotal(plan.entries);
    // A missing total is treated like one over the limit, so either way the archive is refused.
    if (!total || *total > catalogueUnpackLimit)
        throw Error(QStringLiteral("The lesson list %1 would unpack to more than %2, more than a lesson list holds, "
                                   "so it was not unpacked.")
                        .arg(archive, QLocale().formattedDataSize(catalogueUnpackLimit)));
    const qint64 free = QStorageInfo(dir).bytesAvailable();
    // Free space is measured where dir lies: a 20 MB total with 5 MB free throws before any
    // staging directory exists.
    if (*total > free)
        throw Error(QStringLiteral("The lesson list %1 needs %2 of free disk space to be unpacked, but only %3 are "
                                   "free. Free some disk space and try again.")
                        .arg(archive, QLocale().formattedDataSize(*total), QLocale().formattedDataSize(free)));
    // Everything is unpacked beside its place first, so a damaged entry
    // leaves the earlier lesson list whole.
    QTemporaryDir staging(paths::join(dir, QStringLiteral(".unpack-XXXXXX")));
    // The staging directory is created inside dir, so the renames below stay on one file system.
    // QTemporaryDir deletes it when staging goes out of scope, also when an Error leaves this
    // function.
    if (!staging.isValid())
        throw Error(QStringLiteral("The lesson list cannot be unpacked: %1 is not writable.").arg(dir));
    // Directory entries are dropped, because mkpath makes each file's folders from its own path.
    QList<exchange::PlannedEntry> files;
    for (const exchange::PlannedEntry &e : plan.entries)
        if (!e.directory)
            files << e;
    for (const exchange::PlannedEntry &e : std::as_const(files)) {
        const QString target = paths::join(staging.path(), e.path);
        QDir().mkpath(QFileInfo(target).path());
        zip.extract(e.index, target, {});
    }
    // Renaming starts only after every file has been extracted, so an extraction that throws
    // leaves dir untouched.
    for (const exchange::PlannedEntry &e : std::as_const(files)) {
        const QString target = paths::join(dir, e.path);
        if (!QDir().mkpath(QFileInfo(target).path()) ||
            std::rename(QFile::encodeName(paths::join(staging.path(), e.path)).constData(),
                        QFile::encodeName(target).constData()) != 0)
            throw Error(QStringLiteral("The lesson list cannot be unpacked: %1 cannot be written.").arg(target));
    }
}

} // namespace vordana::update
