#include "jointdelete.h"

#include "connection.h"
#include "base/error.h"

#include <sqlite3.h>

namespace vordana::data {

void deleteTogether(const QList<RecordsWhere> &parts, const std::function<void()> &beforeCommit)
{
    if (parts.isEmpty())
        return;
    Connection db;
    db.open(parts.first().file, false);
    // The first file is the main one: SQLite commits attached files
    // together only with a main file on disk.
    QStringList schemas;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString schema = i == 0 ? QStringLiteral("main") : QStringLiteral("part%1").arg(i);
        if (i > 0) {
            Statement attach(db, QStringLiteral("ATTACH DATABASE ? AS %1").arg(schema));
            attach.bind(1, parts[i].file);
            attach.run();
        }
        // As every table file is written: rollback journal, synced through.
        db.exec(QStringLiteral("PRAGMA %1.journal_mode=DELETE; PRAGMA %1.synchronous=EXTRA;").arg(schema));
        schemas << schema;
    }
    db.exec(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        for (qsizetype i = 0; i < parts.size(); ++i) {
            Statement del(db, QStringLiteral("DELETE FROM %1.data WHERE %2 = ?")
                                  .arg(schemas[i], quoteIdentifier(parts[i].field)));
            del.bind(1, parts[i].value);
            del.run();
        }
        if (beforeCommit)
            beforeCommit();
        db.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        sqlite3_exec(db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

} // namespace vordana::data
