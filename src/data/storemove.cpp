#include "storemove.h"

#include "connection.h"
#include "paths.h"
#include "serverstore.h"
#include "tablefile.h"
#include "tables.h"
#include "base/error.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <sqlite3.h>

namespace vordana::data {
namespace {

// The hidden columns and then every field, as both stores select them.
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

// The records of a table in identity order, each value with its type, so a
// number and the same digits as text differ.
MovedTable summarize(Connection &db, const QString &relation, const TableDef &def, const QString &name)
{
    MovedTable moved;
    moved.name = name;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    Statement st(db, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                         .arg(everyColumn(def), quoteIdentifier(relation), quoteIdentifier(keyColumn)));
    while (st.step()) {
        ++moved.records;
        for (int i = 0; i < def.fields.size() + 2; ++i) {
            const ColumnValue v = st.value(i);
            const int type = v.type();
            hash.addData(QByteArray::number(type) + ':');
            if (i >= 2 && def.fields[i - 2].type == FieldType::Float && type != SQLITE_NULL)
                hash.addData(QByteArray::number(v.toDouble(), 'g', 17));
            else
                hash.addData(v.toText().toUtf8());
            hash.addData(QByteArrayView("\x1f", 1));
        }
        hash.addData(QByteArrayView("\x1e", 1));
    }
    moved.checksum = hash.result().toHex();
    return moved;
}

// Copies every record of from's relation into to's, with the highest
// auto-increment number handed out.
void copyRecords(Connection &from, const QString &fromRelation, Connection &to, const QString &toRelation,
                 const TableDef &def)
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
    to.setHandedOut(from.handedOut());
}

void check(const MovedTable &source, const MovedTable &copy)
{
    if (source.records != copy.records)
        throw Error(QStringLiteral("The copy of %1 holds %2 records, but the table holds %3. Nothing was switched; "
                                   "run the move again.")
                        .arg(source.name)
                        .arg(copy.records)
                        .arg(source.records));
    if (source.checksum != copy.checksum)
        throw Error(QStringLiteral("The copy of %1 differs from the table. Nothing was switched; run the move again.")
                        .arg(source.name));
}

} // namespace

QStringList installationTableFiles(const QString &root)
{
    QStringList names;
    for (const TableDef *def : tables::installationTables()) {
        const QString found = paths::find(paths::join(root, def->fileName));
        if (QFileInfo(found).isFile())
            names << QDir(root).relativeFilePath(found);
    }
    for (const QString &folder : {QStringLiteral("results"), QStringLiteral("lessons")}) {
        const QString dir = paths::find(paths::join(root, folder));
        QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            if (file.endsWith(QLatin1String(".db"), Qt::CaseInsensitive))
                names << QDir(root).relativeFilePath(file);
        }
    }
    return names;
}

QList<MovedTable> copyTablesToServer(const QString &root, const QString &server, const MoveProgress &progress)
{
    QList<MovedTable> moved;
    for (const QString &name : installationTableFiles(root)) {
        progress(QStringLiteral("Copying %1").arg(name));
        Connection file;
        const TableDef def = openTableFile(file, paths::join(root, name), Trust::Own);
        const QString key = server::tableKey(name);
        Connection db;
        db.openServer(server, key);
        server::createTable(db, key, name, def);
        QString relation;
        server::openTable(db, key, &relation);
        db.exec(QStringLiteral("BEGIN"));
        try {
            copyRecords(file, QStringLiteral("data"), db, relation, def);
            db.exec(QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), "
                                   "coalesce((SELECT max(%3) FROM %4), 0) + 1, false)")
                        .arg(QString(quoteIdentifier(relation)).replace(QLatin1Char('\''), QLatin1String("''")),
                             keyColumn, quoteIdentifier(keyColumn), quoteIdentifier(relation)));
            db.exec(QStringLiteral("COMMIT"));
        } catch (...) {
            db.execQuietly(QStringLiteral("ROLLBACK"));
            throw;
        }
        const MovedTable source = summarize(file, QStringLiteral("data"), def, name);
        const MovedTable copy = summarize(db, relation, def, name);
        check(source, copy);
        moved << copy;
    }
    return moved;
}

QList<MovedTable> copyTablesToFiles(const QString &root, const QString &server, const MoveProgress &progress)
{
    QList<MovedTable> moved;
    QStringList names;
    {
        Connection db;
        db.openServer(server, QString());
        names = server::tableSpellings(db);
    }
    for (const QString &name : names) {
        progress(QStringLiteral("Copying %1").arg(name));
        const QString key = server::tableKey(name);
        Connection db;
        db.openServer(server, key);
        QString relation;
        const TableDef def = server::openTable(db, key, &relation);
        const QString path = paths::find(paths::join(root, name));
        QDir().mkpath(QFileInfo(path).path());
        createTableFile(path, def);
        Connection file;
        openTableFile(file, path, Trust::Own);
        file.exec(QStringLiteral("BEGIN IMMEDIATE"));
        try {
            copyRecords(db, relation, file, QStringLiteral("data"), def);
            file.exec(QStringLiteral("COMMIT"));
        } catch (...) {
            file.execQuietly(QStringLiteral("ROLLBACK"));
            throw;
        }
        const MovedTable source = summarize(db, relation, def, name);
        const MovedTable copy = summarize(file, QStringLiteral("data"), def, name);
        check(source, copy);
        moved << copy;
    }
    return moved;
}

} // namespace vordana::data
