#include "tablesnapshot.h"

#include "connection.h"
#include "base/error.h"

#include <sqlite3.h>

namespace vordana::data {
namespace {

// Copies every page of one database into another in one transaction of the
// target, with the target's journal and syncs.
void copyPages(const QString &from, const QString &to, bool createTarget)
{
    Connection source, target;
    source.open(from, false);
    target.open(to, createTarget);
    target.exec(QStringLiteral("PRAGMA journal_mode=DELETE; PRAGMA synchronous=EXTRA;"));
    sqlite3_backup *backup = sqlite3_backup_init(target.handle(), "main", source.handle(), "main");
    if (!backup)
        target.fail(QStringLiteral("copy"));
    // A connection reading the target meanwhile delays the copy up to the
    // target's busy time-out.
    const int rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        throw Error(QStringLiteral("The table file %1 cannot be written: %2.")
                        .arg(to, QString::fromUtf8(sqlite3_errstr(rc))));
}

} // namespace

TableSnapshot::TableSnapshot(const QString &tableFile, const QString &copyFile)
    : tableFile_(tableFile), copyFile_(copyFile)
{
    copyPages(tableFile_, copyFile_, true);
}

void TableSnapshot::restore() const
{
    copyPages(copyFile_, tableFile_, false);
}

} // namespace vordana::data
