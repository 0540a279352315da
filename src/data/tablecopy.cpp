#include "tablecopy.h"

#include "connection.h"
#include "serverstore.h"
#include "tablefile.h"
#include "base/error.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace vordana::data {
namespace {

// Copies every page of one table file into another in one transaction of
// the target, with the target's journal and syncs.
void copyPages(const QString &from, const QString &to)
{
    Connection source, target;
    source.open(from, false);
    target.open(to, !QFileInfo::exists(to));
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

bool sameFields(const TableDef &a, const TableDef &b)
{
    if (a.fields.size() != b.fields.size() || a.indexes.size() != b.indexes.size())
        return false;
    for (qsizetype i = 0; i < a.fields.size(); ++i)
        if (a.fields[i].name != b.fields[i].name || a.fields[i].type != b.fields[i].type ||
            a.fields[i].size != b.fields[i].size)
            return false;
    for (qsizetype i = 0; i < a.indexes.size(); ++i)
        if (a.indexes[i].fields != b.indexes[i].fields || a.indexes[i].unique != b.indexes[i].unique ||
            a.indexes[i].nocase != b.indexes[i].nocase)
            return false;
    return true;
}

// Copies every record of from's relation into to's, and the highest
// auto-increment number handed out.
void copyRecords(Connection &from, const QString &fromRelation, qint64 handedOut, Connection &to,
                 const QString &toRelation, const TableDef &def)
{
    QStringList marks;
    for (int i = 0; i < def.fields.size() + 2; ++i)
        marks << QStringLiteral("?");
    const QString insert = QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                               .arg(quoteIdentifier(toRelation), everyColumn(def), marks.join(QLatin1Char(',')));
    Statement read(from, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                             .arg(everyColumn(def), quoteIdentifier(fromRelation), quoteIdentifier(keyColumn)));
    while (read.step()) {
        QVariantList values;
        for (int i = 0; i < def.fields.size() + 2; ++i)
            values << read.column(i);
        Statement write(to, insert);
        write.bindAll(values);
        write.run();
    }
    to.setHandedOut(handedOut);
}

void copyToServer(Connection &from, const QString &fromRelation, qint64 handedOut, const TableDef &def,
                  const TableLocation &to)
{
    Connection db;
    db.openServer(to.server, to.key);
    server::prepareDatabase(db);
    db.exec(QStringLiteral("BEGIN"));
    try {
        QString relation;
        if (server::tableExists(db, to.key) && sameFields(server::openTable(db, to.key, &relation), def)) {
            db.exec(QStringLiteral("DELETE FROM %1").arg(quoteIdentifier(relation)));
        } else {
            server::createTableWithin(db, to.key, to.spelling, def);
            server::openTable(db, to.key, &relation);
        }
        copyRecords(from, fromRelation, handedOut, db, relation, def);
        // New records are numbered after the copied ones.
        db.exec(QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), "
                               "coalesce((SELECT max(%3) FROM %4), 0) + 1, false)")
                    .arg(QString(quoteIdentifier(relation)).replace(QLatin1Char('\''), QLatin1String("''")),
                         keyColumn, quoteIdentifier(keyColumn), quoteIdentifier(relation)));
        // Cursors on the table notice the change at their next move.
        db.scalar(server::bumpVersionOfTable(), {to.key});
        db.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        db.execQuietly(QStringLiteral("ROLLBACK"));
        throw;
    }
}

// A server table into a file: written whole into a new file beside it, which
// then takes the destination's place.
void copyToFile(Connection &from, const QString &fromRelation, qint64 handedOut, const TableDef &def,
                const QString &path)
{
    const QString fresh = path + QStringLiteral(".copying");
    QFile::remove(fresh);
    try {
        createTableFile(fresh, def);
        Connection file;
        openTableFile(file, fresh, Trust::Own);
        file.exec(QStringLiteral("BEGIN IMMEDIATE"));
        try {
            copyRecords(from, fromRelation, handedOut, file, QStringLiteral("data"), def);
            file.exec(QStringLiteral("COMMIT"));
        } catch (...) {
            file.execQuietly(QStringLiteral("ROLLBACK"));
            throw;
        }
        file.close();
        if (QFileInfo::exists(path))
            copyPages(fresh, path); // readers of the file see one commit
        else if (!QFile::rename(fresh, path))
            throw Error(QStringLiteral("The table file %1 cannot be written. Check that the disk is writable and "
                                       "not full.")
                            .arg(path));
    } catch (...) {
        QFile::remove(fresh);
        throw;
    }
    QFile::remove(fresh);
}

} // namespace

TableDef openTableAt(Connection &db, const TableLocation &at, QString *relation)
{
    if (!at.onServer()) {
        *relation = QStringLiteral("data");
        return openTableFile(db, at.path, Trust::Own);
    }
    db.openServer(at.server, at.key);
    return server::openTable(db, at.key, relation);
}

QString everyColumn(const TableDef &def)
{
    QStringList names{keyColumn, positionColumn};
    for (const FieldDef &f : def.fields)
        names << f.name;
    QStringList quoted;
    for (const QString &n : names)
        quoted << quoteIdentifier(n);
    return quoted.join(QLatin1Char(','));
}

void copyTable(const TableLocation &from, const TableLocation &to)
{
    if (!from.onServer() && !to.onServer()) {
        copyPages(from.path, to.path);
        return;
    }
    Connection source;
    QString relation;
    const TableDef def = openTableAt(source, from, &relation);
    // Read first: on the server it is read with a lock, which a read-only
    // transaction cannot take. A record added meanwhile is numbered above
    // it and copied with its number, which the next one goes on from.
    const qint64 handedOut = source.handedOut();
    // One state of the source throughout.
    source.beginRead();
    try {
        if (to.onServer())
            copyToServer(source, relation, handedOut, def, to);
        else
            copyToFile(source, relation, handedOut, def, to.path);
        source.endRead();
    } catch (...) {
        source.abandonRead();
        throw;
    }
}

void copyTable(const QString &from, const QString &to)
{
    copyTable(locateTable(QString(), from), locateTable(QString(), to));
}

} // namespace vordana::data
