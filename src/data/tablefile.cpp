#include "tablefile.h"

#include "foldersync.h"
#include "connection.h"
#include "base/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

void applySettings(Connection &db)
{
    // Rollback journal, so that between transactions the file is complete on
    // its own. EXTRA syncs the directory after the journal is deleted: that
    // deletion is the commit, and only then does a post survive a power cut.
    db.exec(QStringLiteral("PRAGMA journal_mode=DELETE; PRAGMA synchronous=EXTRA;"));
}

[[noreturn]] void notOurs(const QString &path, const QString &why)
{
    throw Error(QStringLiteral("The file %1 is not a table file of this program (%2).").arg(path, why));
}

// Creates the data table under the given name, with the hidden columns.
void createDataTable(Connection &db, const TableDef &def, const QString &name)
{
    QStringList columns;
    for (const FieldDef &f : def.fields)
        columns << quoteIdentifier(f.name) + QLatin1Char(' ') + columnType(f.type);
    columns << quoteIdentifier(keyColumn) + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT")
            << quoteIdentifier(positionColumn) + QStringLiteral(" INTEGER NOT NULL");
    db.exec(QStringLiteral("CREATE TABLE %1(%2)").arg(name, columns.join(QStringLiteral(", "))));
}

void createDataIndexes(Connection &db, const TableDef &def)
{
    for (const IndexDef &ix : def.indexes) {
        QStringList cols;
        for (const QString &c : ix.fields)
            cols << quoteIdentifier(c) + (ix.nocase ? QStringLiteral(" COLLATE NOCASE") : QString());
        db.exec(QStringLiteral("CREATE %1INDEX %2 ON data(%3)")
                    .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(),
                         quoteIdentifier(QStringLiteral("ix ") + ix.name), cols.join(QStringLiteral(", "))));
    }
    db.exec(QStringLiteral("CREATE INDEX \"entry order\" ON data(%1)").arg(quoteIdentifier(positionColumn)));
}

// Only our three tables, SQLite's own numbering table and indexes on the
// data: a trigger or a view would run code of the file's maker. Without its
// field and index lists the file is not ours either.
void refuseForeignObjects(Connection &db, const QString &path)
{
    int ourTables = 0;
    Statement st(db, QStringLiteral("SELECT type, name, tbl_name FROM sqlite_master"));
    while (st.step()) {
        const QString type = st.column(0).toString(), name = st.column(1).toString();
        const bool ours = type == QLatin1String("table") &&
                          (name == QLatin1String("data") || name == QLatin1String("fields") ||
                           name == QLatin1String("indexes"));
        const bool table = ours || (type == QLatin1String("table") && name == QLatin1String("sqlite_sequence"));
        const bool index = type == QLatin1String("index") && st.column(2).toString() == QLatin1String("data");
        if (!table && !index)
            notOurs(path, QStringLiteral("it holds the unexpected %1 '%2'").arg(type, name));
        if (ours)
            ++ourTables;
    }
    if (ourTables != 3)
        notOurs(path, QStringLiteral("its field list is missing"));
}

QList<FieldDef> readFields(Connection &db, const QString &path)
{
    QList<FieldDef> fields;
    Statement st(db, QStringLiteral("SELECT name, type, size, label FROM fields ORDER BY position"));
    while (st.step()) {
        FieldDef f;
        f.name = st.column(0).toString();
        if (!fieldTypeFromName(st.column(1).toString(), &f.type) || f.name.isEmpty())
            notOurs(path, QStringLiteral("a field has an unknown type"));
        f.size = st.column(2).toInt();
        f.label = st.column(3).toString();
        if (f.type == FieldType::String && f.size <= 0)
            notOurs(path, QStringLiteral("the text field %1 has no width").arg(f.name));
        fields << f;
    }
    if (fields.isEmpty())
        notOurs(path, QStringLiteral("its field list is empty"));
    return fields;
}

struct Column {
    QString name;
    QString type;
    bool key;
};

bool operator==(const Column &a, const Column &b)
{
    return a.name == b.name && a.type.compare(b.type, Qt::CaseInsensitive) == 0 && a.key == b.key;
}

// Whether the file has the hidden columns. Throws when its columns are not
// exactly the declared fields with their types, with or without them.
bool checkColumns(Connection &db, const QString &path, const QList<FieldDef> &fields)
{
    QList<Column> real;
    // cid, name, type, notnull, dflt_value, pk; in column order.
    Statement st(db, QStringLiteral("PRAGMA table_info(data)"));
    while (st.step())
        real << Column{st.column(1).toString(), st.column(2).toString(), st.column(5).toInt() != 0};
    QList<Column> declared;
    for (const FieldDef &f : fields)
        declared << Column{f.name, columnType(f.type), false};
    if (real == declared)
        return false;
    declared << Column{keyColumn, QStringLiteral("INTEGER"), true}
             << Column{positionColumn, QStringLiteral("INTEGER"), false};
    if (real == declared)
        return true;
    notOurs(path, QStringLiteral("its columns do not match its field list"));
}

// Gives a file written without the hidden columns its record identities and
// entry positions, both taken from its rowids, in one transaction.
void addHiddenColumns(Connection &db, const TableDef &def)
{
    db.exec(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        createDataTable(db, def, QStringLiteral("data_with_keys"));
        db.exec(QStringLiteral("INSERT INTO data_with_keys SELECT *, rowid, rowid FROM data ORDER BY rowid"));
        db.exec(QStringLiteral("DROP TABLE data"));
        db.exec(QStringLiteral("ALTER TABLE data_with_keys RENAME TO data"));
        createDataIndexes(db, def);
        db.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        sqlite3_exec(db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// Adds the fields of the program's definition that the file lacks (fields
// the program gained after an older installation wrote the file), empty,
// after the file's own fields, in one transaction. Nothing else changes:
// keys, entry order and the numbering stay, and an older installation still
// reads the file because it reads each file by the file's own field list.
void addLaterFields(Connection &db, TableDef &def, const TableDef &layout)
{
    TableDef wider = def;
    for (const FieldDef &f : layout.fields)
        if (!def.field(f.name))
            wider.fields << f;
    if (wider.fields.size() == def.fields.size())
        return;
    QStringList columns;
    for (const FieldDef &f : def.fields)
        columns << quoteIdentifier(f.name);
    columns << quoteIdentifier(keyColumn) << quoteIdentifier(positionColumn);
    const QString list = columns.join(QStringLiteral(", "));
    db.exec(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        const QVariant used = db.scalar(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'data'"));
        createDataTable(db, wider, QStringLiteral("data_wider"));
        db.exec(QStringLiteral("INSERT INTO data_wider(%1) SELECT %1 FROM data").arg(list));
        db.exec(QStringLiteral("DROP TABLE data"));
        db.exec(QStringLiteral("ALTER TABLE data_wider RENAME TO data"));
        if (used.isValid() && !used.isNull())
            db.exec(QStringLiteral("UPDATE sqlite_sequence SET seq = %1 WHERE name = 'data'").arg(used.toLongLong()));
        createDataIndexes(db, wider);
        Statement st(db, QStringLiteral("INSERT INTO fields VALUES(?,?,?,?,?)"));
        for (int i = def.fields.size(); i < wider.fields.size(); ++i) {
            const FieldDef &f = wider.fields[i];
            st.bindAll({i + 1, f.name, fieldTypeName(f.type), f.size, f.label});
            st.run();
            st.reset();
        }
        db.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        sqlite3_exec(db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    def = wider;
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
        Connection db;
        db.open(temp, true);
        applySettings(db);
        db.exec(QStringLiteral("BEGIN"));
        createDataTable(db, def, QStringLiteral("data"));
        db.exec(QStringLiteral("CREATE TABLE fields(position INTEGER, name TEXT, type TEXT, size INTEGER, label TEXT)"));
        db.exec(QStringLiteral("CREATE TABLE indexes(name TEXT, fields TEXT, is_primary INTEGER, is_unique INTEGER, nocase INTEGER)"));
        {
            Statement st(db, QStringLiteral("INSERT INTO fields VALUES(?,?,?,?,?)"));
            for (int i = 0; i < def.fields.size(); ++i) {
                const FieldDef &f = def.fields[i];
                st.bindAll({i + 1, f.name, fieldTypeName(f.type), f.size, f.label});
                st.run();
                st.reset();
            }
        }
        {
            Statement st(db, QStringLiteral("INSERT INTO indexes VALUES(?,?,?,?,?)"));
            for (const IndexDef &ix : def.indexes) {
                st.bindAll({ix.name, ix.fields.join(QLatin1Char(',')), int(ix.primary), int(ix.unique), int(ix.nocase)});
                st.run();
                st.reset();
            }
        }
        createDataIndexes(db, def);
        db.exec(QStringLiteral("COMMIT"));
        db.close();
        // Before the file takes its name, and so before any record: SQLite
        // gives its journals the mode of the file.
        if (def.ownerOnly && !QFile::setPermissions(temp, QFile::ReadOwner | QFile::WriteOwner))
            throw Error(QStringLiteral("Cannot create the table file %1: its access cannot be limited to its owner.")
                            .arg(path));
    } catch (...) {
        QFile::remove(temp);
        throw;
    }
    QFile::remove(path + QStringLiteral("-journal"));
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temp);
        throw Error(QStringLiteral("Cannot create the table file %1: the file cannot be written.").arg(path));
    }
    syncFolder(info.dir().path());
}

TableDef openTableFile(Connection &db, const QString &path, Trust trust, const TableDef *layout)
{
    if (!QFileInfo(path).isFile())
        throw Error(QStringLiteral("Cannot open the table file %1: the file does not exist.").arg(path));
    // A file made before its table was kept from other users is closed to
    // them now, by its owner; another user leaves it as it is.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                      QFile::WriteOther | QFile::ExeOther;
    if (layout && layout->ownerOnly && trust == Trust::Own && (QFile::permissions(path) & others))
        QFile::setPermissions(path, QFile::permissions(path) & ~others);
    db.open(path, false);
    try {
        if (trust == Trust::Outside) {
            sqlite3_db_config(db.handle(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
            db.exec(QStringLiteral("PRAGMA trusted_schema=OFF"));
        }
        // A damaged page may lie where opening does not read, so a damaged
        // table would open and take answers until a later read fails: every
        // page is checked before use.
        if (db.scalar(QStringLiteral("PRAGMA quick_check")).toString() != QLatin1String("ok")) {
            if (trust == Trust::Outside)
                notOurs(path, QStringLiteral("it is damaged"));
            throw Error(QStringLiteral("The table %1 is damaged: a check of the file found errors, so it is not "
                                       "used. Put back a good copy of it from a backup.")
                            .arg(path));
        }
        // The checks read one state of the file, under one lock.
        db.exec(QStringLiteral("BEGIN"));
        refuseForeignObjects(db, path);
        TableDef def;
        def.fileName = QFileInfo(path).fileName();
        def.fields = readFields(db, path);
        const bool hasKeys = checkColumns(db, path, def.fields);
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
        db.exec(QStringLiteral("COMMIT"));
        applySettings(db);
        if (!hasKeys)
            addHiddenColumns(db, def);
        if (layout && trust == Trust::Own)
            addLaterFields(db, def, *layout);
        return def;
    } catch (...) {
        db.close();
        throw;
    }
}

} // namespace vordana::data
