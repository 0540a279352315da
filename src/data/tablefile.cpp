#include "tablefile.h"

#include "sqlitedb.h"
#include "ui/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>

#include <sqlite3.h>

#include <cstdio>

namespace vordana::data {
namespace {

QString columnType(FieldType type)
{
    switch (type) {
    case FieldType::Float: return QStringLiteral("REAL");
    case FieldType::Integer:
    case FieldType::AutoInc: return QStringLiteral("INTEGER");
    default: return QStringLiteral("TEXT");
    }
}

void applySettings(SqliteDb &db)
{
    // Rollback journal, full sync: a post that returned survives a crash, and
    // between transactions the file is complete on its own.
    db.exec(QStringLiteral("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;"));
}

[[noreturn]] void notOurs(const QString &path, const QString &why)
{
    throw Error(QStringLiteral("The file %1 is not a table file of this program (%2).").arg(path, why));
}

} // namespace

void createTableFile(const QString &path, const TableDef &def)
{
    QFileInfo info(path);
    if (!info.dir().exists())
        throw Error(QStringLiteral("Cannot create the table file %1: the directory %2 does not exist.")
                        .arg(path, info.dir().path()));
    // Build the new file beside the target and move it into place, so an
    // existing table is only replaced by a complete one.
    const QString temp = info.dir().filePath(QStringLiteral(".%1.%2.new")
                                                 .arg(info.fileName(), QUuid::createUuid().toString(QUuid::Id128)));
    try {
        SqliteDb db;
        db.open(temp, true);
        applySettings(db);
        QStringList columns;
        for (const FieldDef &f : def.fields)
            columns << quoteIdentifier(f.name) + QLatin1Char(' ') + columnType(f.type);
        db.exec(QStringLiteral("BEGIN"));
        db.exec(QStringLiteral("CREATE TABLE data(%1)").arg(columns.join(QStringLiteral(", "))));
        db.exec(QStringLiteral("CREATE TABLE fields(position INTEGER, name TEXT, type TEXT, size INTEGER, label TEXT)"));
        db.exec(QStringLiteral("CREATE TABLE indexes(name TEXT, fields TEXT, is_primary INTEGER, is_unique INTEGER, nocase INTEGER)"));
        {
            Statement st(db, QStringLiteral("INSERT INTO fields VALUES(?,?,?,?,?)"));
            for (int i = 0; i < def.fields.size(); ++i) {
                const FieldDef &f = def.fields[i];
                st.bind(1, i + 1);
                st.bind(2, f.name);
                st.bind(3, fieldTypeName(f.type));
                st.bind(4, f.size);
                st.bind(5, f.label);
                st.run();
                st.reset();
            }
        }
        {
            Statement st(db, QStringLiteral("INSERT INTO indexes VALUES(?,?,?,?,?)"));
            for (const IndexDef &ix : def.indexes) {
                st.bind(1, ix.name);
                st.bind(2, ix.fields.join(QLatin1Char(',')));
                st.bind(3, int(ix.primary));
                st.bind(4, int(ix.unique));
                st.bind(5, int(ix.nocase));
                st.run();
                st.reset();
                QStringList cols;
                for (const QString &c : ix.fields)
                    cols << quoteIdentifier(c) + (ix.nocase ? QStringLiteral(" COLLATE NOCASE") : QString());
                db.exec(QStringLiteral("CREATE %1INDEX %2 ON data(%3)")
                            .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(),
                                 quoteIdentifier(QStringLiteral("ix ") + ix.name), cols.join(QStringLiteral(", "))));
            }
        }
        db.exec(QStringLiteral("COMMIT"));
        db.close();
    } catch (...) {
        QFile::remove(temp);
        throw;
    }
    QFile::remove(path + QStringLiteral("-journal"));
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temp);
        throw Error(QStringLiteral("Cannot create the table file %1: the file cannot be written.").arg(path));
    }
}

TableDef openTableFile(SqliteDb &db, const QString &path, Trust trust)
{
    if (!QFileInfo(path).isFile())
        throw Error(QStringLiteral("Cannot open the table file %1: the file does not exist.").arg(path));
    db.open(path, false);
    try {
        if (trust == Trust::Outside) {
            sqlite3_db_config(db.handle(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
            db.exec(QStringLiteral("PRAGMA trusted_schema=OFF"));
            QString check = db.scalar(QStringLiteral("PRAGMA quick_check")).toString();
            if (check != QLatin1String("ok"))
                notOurs(path, QStringLiteral("it is damaged"));
            // Only the three tables and indexes on the data: nothing that runs.
            Statement st(db, QStringLiteral("SELECT type, name, tbl_name FROM sqlite_master"));
            while (st.step()) {
                QString type = st.column(0).toString(), name = st.column(1).toString();
                bool table = type == QLatin1String("table") &&
                             (name == QLatin1String("data") || name == QLatin1String("fields") ||
                              name == QLatin1String("indexes"));
                bool index = type == QLatin1String("index") && st.column(2).toString() == QLatin1String("data");
                if (!table && !index)
                    notOurs(path, QStringLiteral("it holds the unexpected %1 '%2'").arg(type, name));
            }
        }
        applySettings(db);

        TableDef def;
        def.fileName = QFileInfo(path).fileName();
        if (db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name IN "
                                     "('data','fields','indexes')"))
                .toInt() != 3)
            notOurs(path, QStringLiteral("its field list is missing"));
        {
            Statement st(db, QStringLiteral("SELECT name, type, size, label FROM fields ORDER BY position"));
            while (st.step()) {
                FieldDef f;
                f.name = st.column(0).toString();
                if (!fieldTypeFromName(st.column(1).toString(), &f.type) || f.name.isEmpty())
                    notOurs(path, QStringLiteral("a field has an unknown type"));
                f.size = st.column(2).toInt();
                f.label = st.column(3).toString();
                def.fields << f;
            }
        }
        {
            QStringList columns;
            Statement st(db, QStringLiteral("SELECT name FROM pragma_table_info('data') ORDER BY cid"));
            while (st.step())
                columns << st.column(0).toString();
            QStringList declared;
            for (const FieldDef &f : def.fields)
                declared << f.name;
            if (columns != declared || declared.isEmpty())
                notOurs(path, QStringLiteral("its fields do not match its field list"));
        }
        {
            Statement st(db, QStringLiteral("SELECT name, fields, is_primary, is_unique, nocase FROM indexes"));
            while (st.step()) {
                IndexDef ix;
                ix.name = st.column(0).toString();
                ix.fields = st.column(1).toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
                ix.primary = st.column(2).toInt() != 0;
                ix.unique = st.column(3).toInt() != 0;
                ix.nocase = st.column(4).toInt() != 0;
                for (const QString &f : ix.fields)
                    if (!def.field(f))
                        notOurs(path, QStringLiteral("the index %1 names an unknown field").arg(ix.name));
                def.indexes << ix;
            }
        }
        return def;
    } catch (...) {
        db.close();
        throw;
    }
}

} // namespace vordana::data
