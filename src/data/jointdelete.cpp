/*
 * Deletes the records of several tables in one transaction, picking the route from where the first
 * part's table lives. A table on a server sends the whole change to deleteOnServer, which deletes,
 * bumps each table's version and drops the named tables on one server connection. Table files go
 * to deleteFromFiles, which attaches every file to one SQLite connection and deletes under one
 * immediate transaction. In both routes beforeCommit runs last inside the transaction, and any
 * exception rolls everything back and is rethrown.
 */
#include "jointdelete.h"

#include "connection.h"
#include "serverstore.h"
#include "tablelocation.h"
#include "base/error.h"

#include <sqlite3.h>

namespace vordana::data {
namespace {

void deleteFromFiles(const QList<RecordsWhere> &parts, const std::function<void()> &beforeCommit)
{
    Connection db;
    db.open(parts.first().file, false);
    // The first file is the main one: SQLite commits attached files
    // together only with a main file on disk.
    QStringList schemas;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // Schemas are named from the index only, so no caller text reaches the SQL here: three
        // parts give main, part1 and part2.
        const QString schema = i == 0 ? QStringLiteral("main") : QStringLiteral("part%1").arg(i);
        if (i > 0) {
            // The file path is bound as a parameter; only the generated schema name is put into
            // the text.
            Statement attach(db, QStringLiteral("ATTACH DATABASE ? AS %1").arg(schema));
            attach.bind(1, parts[i].file);
            attach.run();
        }
        // As every table file is written: rollback journal, synced through.
        db.exec(QStringLiteral("PRAGMA %1.journal_mode=DELETE; PRAGMA %1.synchronous=EXTRA;").arg(schema));
        schemas << schema;
    }
    // IMMEDIATE takes the write lock on every attached file at once, so a busy file fails here,
    // before any record is deleted.
    db.exec(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        for (qsizetype i = 0; i < parts.size(); ++i) {
            // Each file's table is named data; schemas[i] pairs with parts[i], and the caller's
            // field name is quoted.
            Statement del(db, QStringLiteral("DELETE FROM %1.data WHERE %2 = ?")
                                  .arg(schemas[i], quoteIdentifier(parts[i].field)));
            del.bind(1, parts[i].value);
            del.run();
        }
        // An exception from beforeCommit lands in the catch below and undoes the deletes.
        if (beforeCommit)
            beforeCommit();
        db.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        // The result of ROLLBACK is ignored, so a failing rollback never replaces the original
        // exception rethrown next.
        sqlite3_exec(db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// Where a table of the change lives; every one must be on the server.
QString keyOn(const QString &server, const QString &path)
{
    const TableLocation at = locateTable(QString(), path);
    // Inside deleteOnServer this throws within the try, so earlier deletes are rolled back.
    if (at.server != server)
        throw Error(QStringLiteral("The table %1 is not on the database server %2, where the others of this change "
                                   "are, so they cannot be changed together.")
                        .arg(path, server));
    return at.key;
}

void deleteOnServer(const QString &server, const QList<RecordsWhere> &parts, const QStringList &droppedTables,
                    const std::function<void()> &beforeCommit)
{
    Connection db;
    db.openServer(server, QString());
    db.exec(QStringLiteral("BEGIN"));
    try {
        for (const RecordsWhere &part : parts) {
            // Every part is checked against the first part's server, the first one included.
            const QString key = keyOn(server, part.file);
            QString relation;
            // openTable gives the relation's name, which the DELETE then uses, quoted.
            server::openTable(db, key, &relation);
            Statement del(db, QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                                  .arg(quoteIdentifier(relation), quoteIdentifier(part.field)));
            del.bind(1, part.value);
            del.run();
            // The version is bumped once per part, even when no record matched, so two parts on
            // one table bump it twice.
            db.scalar(server::bumpVersionOfTable(), {key});
        }
        // Tables are dropped after all deletes, still inside the same transaction.
        for (const QString &table : droppedTables)
            server::dropTableWithin(db, keyOn(server, table));
        if (beforeCommit)
            beforeCommit();
        db.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        // execQuietly keeps a failing rollback from hiding the error being rethrown.
        db.execQuietly(QStringLiteral("ROLLBACK"));
        throw;
    }
}

} // namespace

void deleteTogether(const QList<RecordsWhere> &parts, const QStringList &droppedTables,
                    const std::function<void()> &beforeCommit)
{
    // No parts means nothing happens, and beforeCommit is not called.
    if (parts.isEmpty())
        return;
    const TableLocation first = locateTable(QString(), parts.first().file);
    if (first.onServer()) {
        deleteOnServer(first.server, parts, droppedTables, beforeCommit);
        return;
    }
    // This check runs before any file is opened, so nothing changes.
    if (!droppedTables.isEmpty())
        throw Error(QStringLiteral("Table files cannot be dropped with the records of %1.").arg(parts.first().file));
    deleteFromFiles(parts, beforeCommit);
}

} // namespace vordana::data
