/*
 * Takes a snapshot of a directory's entry names when constructed and, on undo, deletes either the
 * whole directory, if it did not exist before, or only the top-level entries missing from the
 * snapshot.
 */
#include "rollback.h"

#include <QDir>
#include <QFileInfo>

namespace vordana::install {
namespace {

// Hidden and system entries are included, so files of those kinds are also remembered or removed.
constexpr QDir::Filters everything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

} // namespace

Rollback::Rollback(const QString &dir) : dir_(dir), existed_(QFileInfo(dir).isDir())
{
    if (existed_) {
        const QStringList entries = QDir(dir).entryList(everything);
        // Only the top-level names are kept; new files inside an entry that already existed are
        // not undone.
        before_ = QSet<QString>(entries.begin(), entries.end());
    }
}

void Rollback::undo() const
{
    if (!existed_) {
        QDir(dir_).removeRecursively();
        return;
    }
    const QDir dir(dir_);
    for (const QString &entry : dir.entryList(everything)) {
        if (before_.contains(entry))
            continue;
        const QString path = dir.filePath(entry);
        // A link to a directory is removed as a link; its target's contents are left alone.
        if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
}

} // namespace vordana::install
