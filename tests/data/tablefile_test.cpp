// The table-file format as the store checks it on open: files that lie about
// their fields, files that would run code, damaged files, files written
// without record identities, how a post is made durable, and why a write was
// refused.
#include "data/batch.h"
#include "data/connection.h"
#include "data/table.h"
#include "data/tablefile.h"
#include "data/tables.h"
#include "support/testsupport.h"
#include "base/error.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace vordana;
using namespace vordana::data;

namespace {

class TableFileTest : public ::testing::Test {
protected:
    // A file made with plain SQL, as another program could write it.
    QString raw(const QString &name, const char *sql)
    {
        // Opens the SQLite file at this path, creating it if needed, and runs the whole script in
        // order with sqlite3_exec. Any SQL error fails the test. The file is closed before the
        // store gets to open it.
        const QString path = dir.file(name);
        sqlite3 *db = nullptr;
        sqlite3_open(path.toUtf8().constData(), &db);
        char *err = nullptr;
        sqlite3_exec(db, sql, nullptr, nullptr, &err);
        EXPECT_EQ(err, nullptr) << err;
        sqlite3_free(err);
        sqlite3_close(db);
        return path;
    }
    // Returns the Error text that open throws, or an empty string if the open succeeds. On failure
    // it also checks that the cursor was left closed.
    static QString openError(const QString &path, Trust trust)
    {
        Table t;
        t.setTrust(trust);
        t.setTableName(path);
        try {
            t.open();
        } catch (const Error &e) {
            EXPECT_FALSE(t.isOpen());
            return e.text();
        }
        return {};
    }
    test::TempDir dir;
};

// The two tables a file's layout is read from: its fields, by position with type, size and label,
// and its indexes, with their field list and flags.
#define META "CREATE TABLE fields(position INTEGER, name TEXT, type TEXT, size INTEGER, label TEXT);" \
             "CREATE TABLE indexes(name TEXT, fields TEXT, is_primary INTEGER, is_unique INTEGER, nocase INTEGER);"
// The identity and entry-order columns that the store's own tables carry. The entry-order test
// builds a file without them.
#define KEYS "\"_key\" INTEGER PRIMARY KEY AUTOINCREMENT, \"_position\" INTEGER NOT NULL"

TEST_F(TableFileTest, FilesWhoseFieldsLieOrThatRunCodeAreRefusedEvenFromOurOwnInstallation)
{
    struct Case {
        const char *name;
        const char *sql;
        const char *why;
    };
    // Each file breaks one rule. In integer.db the layout calls a TEXT column an integer. count.db
    // has a data column that the layout lacks. width.db has a string field of size 0. trigger.db
    // and view.db add schema objects that run SQL. Each must be refused with its reason and its
    // path.
    const Case cases[] = {
        {"integer.db", "CREATE TABLE data(\"Word\" TEXT, " KEYS ");" META
                       "INSERT INTO fields VALUES(1,'Word','integer',0,'');",
         "columns do not match"},
        {"count.db", "CREATE TABLE data(\"Word\" TEXT, \"Extra\" TEXT, " KEYS ");" META
                     "INSERT INTO fields VALUES(1,'Word','string',10,'');",
         "columns do not match"},
        {"width.db", "CREATE TABLE data(\"Word\" TEXT, " KEYS ");" META
                     "INSERT INTO fields VALUES(1,'Word','string',0,'');",
         "has no width"},
        {"trigger.db", "CREATE TABLE data(\"Word\" TEXT, " KEYS ");" META
                       "INSERT INTO fields VALUES(1,'Word','string',10,'');"
                       "CREATE TRIGGER t AFTER INSERT ON data BEGIN DELETE FROM data; END;",
         "trigger"},
        {"view.db", "CREATE TABLE data(\"Word\" TEXT, " KEYS ");" META
                    "INSERT INTO fields VALUES(1,'Word','string',10,'');"
                    "CREATE VIEW v AS SELECT * FROM data;",
         "view"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = raw(c.name, c.sql);
        // Trust::Own is checked too, so none of these files passes just because it comes from the
        // installation.
        for (Trust trust : {Trust::Own, Trust::Outside}) {
            const QString error = openError(path, trust);
            EXPECT_TRUE(error.contains(path)) << error.toStdString();
            EXPECT_TRUE(error.contains(c.why)) << error.toStdString();
        }
    }
}

// config.DB holds the FTP password: it and its journal are its owner's
// alone from the start.
TEST_F(TableFileTest, TheSettingsTableIsItsOwnersAlone)
{
    test::TempDir dir;
    const QString config = dir.file(tables::config().fileName);
    createTableFile(config, tables::config());
    // Group and others: neither read nor write.
    const auto mode = [](const QString &file) { return int(QFile::permissions(file) & 0x00ff); };
    EXPECT_EQ(mode(config), 0);
    Table t;
    t.setTableName(config);
    t.open();
    t.append();
    t.setString("FTP_Password", "s3cret");
    t.post();
    // A post keeps the file closed to others while the owner can still write it.
    EXPECT_EQ(mode(config), 0);
    EXPECT_TRUE(QFile::permissions(config) & QFile::WriteOwner);
    t.close();

    // An older installation's file, readable by all, is closed to others
    // when it opens as the settings table; without that layout it is not.
    ASSERT_TRUE(QFile::setPermissions(config, QFile::permissions(config) | QFile::ReadGroup | QFile::ReadOther));
    t.open();
    t.close();
    // Opened without a layout, the widened mode stays as it is.
    EXPECT_NE(mode(config), 0);
    t.setLayout(tables::config());
    t.open();
    // With the config layout set, open closes the file to others again, and the stored password
    // still reads back.
    EXPECT_EQ(mode(config), 0);
    EXPECT_EQ(t.asString("FTP_Password"), "s3cret");
}

TEST_F(TableFileTest, AFileWithoutRecordIdentitiesGetsThemInItsEntryOrder)
{
    // The data table has only Word and Count, with rowids 1 to 3 and no identity or position
    // columns. ByWord is declared as a case-insensitive index on Word.
    const QString path = raw("old.db", "CREATE TABLE data(\"Word\" TEXT, \"Count\" INTEGER);" META
                                       "INSERT INTO fields VALUES(1,'Word','string',10,'');"
                                       "INSERT INTO fields VALUES(2,'Count','integer',0,'');"
                                       "INSERT INTO indexes VALUES('ByWord','Word',0,0,1);"
                                       "INSERT INTO data(rowid, Word, Count) VALUES(1,'one',1),(2,'two',2),(3,'three',3);");
    Table t;
    t.setTableName(path);
    t.open();
    QStringList words;
    for (t.first(); !t.eof(); t.next())
        words << t.asString("Word");
    EXPECT_EQ(words, QStringList({"one", "two", "three"}));
    // Inserting at record 2 puts "between" in front of "two".
    t.setRecNo(2);
    t.insert();
    t.setString("Word", "between");
    t.post();
    t.setIndexName("ByWord");
    // Switching to ByWord and back to no index makes the cursor order the records again, so the
    // check below shows the new record keeping its place in entry order.
    t.setIndexName(QString());
    words.clear();
    for (t.first(); !t.eof(); t.next())
        words << t.asString("Word");
    EXPECT_EQ(words, QStringList({"one", "between", "two", "three"}));

    Table again;
    again.setTableName(path);
    again.open();
    EXPECT_EQ(again.recordCount(), 4);
    again.setIndexName("ByWord");
    again.first();
    // A second cursor sees four records. Under ByWord, "between" sorts before "one", "three" and
    // "two".
    EXPECT_EQ(again.asString("Word"), "between");
}

TEST_F(TableFileTest, EveryConnectionSyncsTheDirectoryAfterItsCommit)
{
    const QString path = dir.file("t.db");
    createTableFile(path, {"t.db", {{"Word", FieldType::String, 10, ""}}, {}});
    Connection db;
    openTableFile(db, path, Trust::Own);
    EXPECT_EQ(db.scalar("PRAGMA journal_mode").toString(), "delete");
    // SQLite's synchronous level 3 is EXTRA, as the message says. The journal is the delete kind.
    EXPECT_EQ(db.scalar("PRAGMA synchronous").toInt(), 3) << "EXTRA";
}

TEST_F(TableFileTest, AFailedConstraintIsReportedWithItsOwnReason)
{
    // NOT NULL and a length check on Word, plus a unique index on Code, all written without the
    // store.
    const QString path = raw("rules.db", "CREATE TABLE data(\"Word\" TEXT NOT NULL CHECK(length(\"Word\") < 5), "
                                         "\"Code\" TEXT, " KEYS ");" META
                                         "INSERT INTO fields VALUES(1,'Word','string',10,'');"
                                         "INSERT INTO fields VALUES(2,'Code','string',10,'');"
                                         "CREATE UNIQUE INDEX code ON data(\"Code\");");
    struct Case {
        const char *word;
        const char *code;
        const char *reason;
    };
    // An empty word is refused for having no value. "toolong", at 7 characters, fails length < 5.
    // The third case posts. The fourth repeats Code "c" and hits the unique index. Reasons other
    // than the key must not also claim a key violation.
    const Case cases[] = {
        {"", "a", "must have a value"},
        {"toolong", "b", "breaks a rule"},
        {"ok", "c", nullptr},
        {"ok", "c", "Key violation"},
    };
    Table t;
    t.setTableName(path);
    t.open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.word);
        t.append();
        t.setString("Word", c.word);
        t.setString("Code", c.code);
        if (!c.reason) {
            t.post();
            continue;
        }
        try {
            t.post();
            ADD_FAILURE() << "posted";
        } catch (const Error &e) {
            EXPECT_TRUE(e.text().contains(c.reason)) << e.text().toStdString();
            if (QString(c.reason) != "Key violation") {
                EXPECT_FALSE(e.text().contains("Key violation")) << e.text().toStdString();
            }
        }
        // Cancel drops the refused append before the next case, so only the third record stays and
        // the count is 1.
        t.cancel();
    }
    EXPECT_EQ(t.recordCount(), 1);
}

// Overwrites the page of the file that holds the text, as a failing disk
// or a stray write would; the file's first page stays whole.
void damagePageHolding(const QString &path, const QByteArray &text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray bytes = f.readAll();
    // Bytes 16 and 17 of an SQLite file header hold the page size, big-endian. For example, 0x10
    // 0x00 gives 4096.
    const int pageSize = (quint8(bytes[16]) << 8) | quint8(bytes[17]);
    const qsizetype at = bytes.indexOf(text);
    ASSERT_GE(at, pageSize) << "the text lies on the first page";
    // The offset is rounded down to the start of its page. Text at 5000 with 4096-byte pages has
    // its page start at 4096, and that whole page becomes 'Z's.
    f.seek(at / pageSize * pageSize);
    f.write(QByteArray(pageSize, 'Z'));
}

TEST_F(TableFileTest, AnOwnTableWithOneDamagedPageIsRefusedAtOpenWithItsName)
{
    struct Case {
        const TableDef *def;
        const char *file;
        const char *field; // a text field without an index, found on the damaged page
    };
    // Each case pairs a table layout with a text field that the damaged page must hold, one for
    // each of four layouts.
    const Case cases[] = {
        {&tables::results(), "7.db", "Last_Response"},
        {&tables::words(), "Farm animals.db", "Definition"},
        {&tables::testResults(), "Testrslt.DB", "Description"},
        {&tables::students(), "Students.DB", "Last_Name"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = dir.file(c.file);
        createTableFile(path, *c.def);
        {
            // Enough records for several pages; the last one marks its page.
            Table t;
            t.setTableName(path);
            t.open();
            // The batch commits all 300 posts at once. The record count is there to spread the
            // data over several pages, so the marker lands past the first page.
            Batch batch(t);
            for (int i = 0; i < 300; ++i) {
                t.append();
                t.setString(c.field, i == 299 ? QStringLiteral("last record") : QStringLiteral("record %1").arg(i));
                t.post();
            }
            batch.commit();
        }
        damagePageHolding(path, "last record");
        // Open under Trust::Own must find the damage and name the file.
        const QString error = openError(path, Trust::Own);
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
        EXPECT_TRUE(error.contains("is damaged")) << error.toStdString();
    }
}

// How SQLite finds one student's session records, as a filter on the
// student's number asks for them.
QString planForOneStudent(const QString &path)
{
    Connection db;
    openTableFile(db, path, Trust::Own);
    // The same query the filter needs, asked through EXPLAIN QUERY PLAN. Column 3 of each row is
    // that step's text, and the steps are joined with "; ".
    Statement st(db, "EXPLAIN QUERY PLAN SELECT \"_key\" FROM data WHERE \"Student_Number\" = ? "
                     "ORDER BY \"_position\", \"_key\"");
    QStringList steps;
    while (st.step())
        steps << st.column(3).toString();
    return steps.join("; ");
}

TEST_F(TableFileTest, ANewSessionTableFindsOneStudentsSessionsThroughAnIndexAndAnOldOneStillFindsThem)
{
    // The current session layout with its indexes removed.
    TableDef old = tables::testResults(); // as session tables were made before the index
    old.indexes.clear();
    const struct {
        const char *file;
        const TableDef *def;
        bool indexed;
    } cases[] = {{"Testrslt.DB", &tables::testResults(), true}, {"old/Testrslt.DB", &old, false}};
    // Both cases use the file name Testrslt.DB, so the old one goes in a folder of its own.
    QDir(dir.path()).mkpath("old");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = dir.file(c.file);
        createTableFile(path, *c.def);
        Table t;
        t.setTableName(path);
        t.open();
        // Student 7 has two of the four sessions.
        for (double student : {1.0, 7.0, 2.0, 7.0}) {
            t.append();
            t.setFloat("Student_Number", student);
            t.setString("Description", QStringLiteral("session of %1").arg(student));
            t.post();
        }
        t.setFilter("Student_Number = '7'");
        t.setFiltered(true);
        EXPECT_EQ(t.recordCount(), 2);
        for (t.first(); !t.eof(); t.next())
            EXPECT_EQ(t.asFloat("Student_Number"), 7.0);
        const QString plan = planForOneStudent(path);
        // Both tables filter down to the same two records. Only the plan differs: only the new
        // layout should name the Student_Number index.
        EXPECT_EQ(plan.contains("USING INDEX ix Student_Number"), c.indexed) << plan.toStdString();
    }
}

} // namespace
