/*
 * Moves an installation's tables between table files and a server, and proves each copy. The
 * tables to move are found on disk or listed from the server's catalog, then copied one at a time
 * with copyTable. After each copy, both sides are read back through fresh connections and reduced
 * to a record count and a SHA-256 over every typed value, in identity order. A mismatch throws
 * before the next table starts; tables already copied stay copied, and the move can be run again.
 */
#include "storemove.h"

#include "connection.h"
#include "paths.h"
#include "serverstore.h"
#include "tablecopy.h"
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

// The records of a table in identity order, each value with its type, so a
// number and the same digits as text differ.
MovedTable summarize(Connection &db, const QString &relation, const TableDef &def, const QString &name)
{
    // Each value adds its SQLite type code, a colon, its text and a separator byte, and each
    // record ends with another separator. Moving a value to another field or record therefore
    // changes the hash, even if all the texts stay the same.
    MovedTable moved;
    moved.name = name;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    Statement st(db, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                         .arg(everyColumn(def), quoteIdentifier(relation), quoteIdentifier(keyColumn)));
    while (st.step()) {
        ++moved.records;
        // everyColumn selects two columns before the fields, so field i sits at column i + 2, and
        // the first two columns are hashed as text.
        for (int i = 0; i < def.fields.size() + 2; ++i) {
            const ColumnValue v = st.value(i);
            const int type = v.type();
            hash.addData(QByteArray::number(type) + ':');
            // Float fields are hashed as 17 significant digits, which is enough to bring back the
            // exact double. Two stores that give back the same double therefore agree, even if
            // they print it differently.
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

void check(const MovedTable &source, const MovedTable &copy)
{
    // Counts are compared first, so a missing record gets the clearer message.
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

// Reads a table's source and its copy back and checks that they agree;
// returns the copy's summary.
MovedTable compared(const TableLocation &source, const TableLocation &copy, const QString &name)
{
    // Each side is read through its own Connection, which closes when the lambda returns.
    const auto summaryOf = [&name](const TableLocation &at) {
        Connection db;
        QString relation;
        const TableDef def = openTableAt(db, at, &relation);
        return summarize(db, relation, def, name);
    };
    // check takes the source first and the copy second, so the counts in its message are the right
    // way round.
    const MovedTable copied = summaryOf(copy);
    check(summaryOf(source), copied);
    return copied;
}

} // namespace

QStringList installationTableFiles(const QString &root)
{
    QStringList names;
    // A known table of the installation counts only when its file exists. Its name is kept
    // relative to root, the same form tableKey receives.
    for (const TableDef *def : tables::installationTables()) {
        const QString found = paths::find(paths::join(root, def->fileName));
        if (QFileInfo(found).isFile())
            names << QDir(root).relativeFilePath(found);
    }
    // Every .db file at any depth under results and lessons counts, whatever the case of its
    // extension.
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
        // The same relative name addresses both sides: as a file below root and, through tableKey,
        // as a table on the server.
        const TableLocation file{{}, {}, name, paths::join(root, name)};
        const TableLocation there{server, server::tableKey(name), name, file.path};
        copyTable(file, there);
        // Each copy is checked right after it is made, so the move stops at the first table that
        // differs.
        moved << compared(file, there, name);
    }
    return moved;
}

QList<MovedTable> copyTablesToFiles(const QString &root, const QString &server, const MoveProgress &progress)
{
    QList<MovedTable> moved;
    QStringList names;
    {
        // The catalog is read through a short-lived connection, which is closed at the end of this
        // block before any copy opens its own.
        Connection db;
        db.openServer(server, QString());
        names = server::tableSpellings(db);
    }
    for (const QString &name : names) {
        progress(QStringLiteral("Copying %1").arg(name));
        // The name keeps the spelling from the table's creation. The file goes where that name
        // leads below root, and its folders are made first.
        const QString path = paths::find(paths::join(root, name));
        QDir().mkpath(QFileInfo(path).path());
        const TableLocation there{server, server::tableKey(name), name, path};
        const TableLocation file{{}, {}, name, path};
        copyTable(there, file);
        moved << compared(there, file, name);
    }
    return moved;
}

} // namespace vordana::data
