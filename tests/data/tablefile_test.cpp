// The table-file format as the store checks it on open: files that lie about
// their fields, files that would run code, files written without record
// identities, how a post is made durable, and why a write was refused.
#include "data/sqlitedb.h"
#include "data/table.h"
#include "data/tablefile.h"
#include "support/testsupport.h"
#include "base/error.h"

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

#define META "CREATE TABLE fields(position INTEGER, name TEXT, type TEXT, size INTEGER, label TEXT);" \
             "CREATE TABLE indexes(name TEXT, fields TEXT, is_primary INTEGER, is_unique INTEGER, nocase INTEGER);"
#define KEYS "\"_key\" INTEGER PRIMARY KEY AUTOINCREMENT, \"_position\" INTEGER NOT NULL"

TEST_F(TableFileTest, FilesWhoseFieldsLieOrThatRunCodeAreRefusedEvenFromOurOwnInstallation)
{
    struct Case {
        const char *name;
        const char *sql;
        const char *why;
    };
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
        for (Trust trust : {Trust::Own, Trust::Outside}) {
            const QString error = openError(path, trust);
            EXPECT_TRUE(error.contains(path)) << error.toStdString();
            EXPECT_TRUE(error.contains(c.why)) << error.toStdString();
        }
    }
}

TEST_F(TableFileTest, AFileWithoutRecordIdentitiesGetsThemInItsEntryOrder)
{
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
    t.setRecNo(2);
    t.insert();
    t.setString("Word", "between");
    t.post();
    t.setIndexName("ByWord");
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
    EXPECT_EQ(again.asString("Word"), "between");
}

TEST_F(TableFileTest, EveryConnectionSyncsTheDirectoryAfterItsCommit)
{
    const QString path = dir.file("t.db");
    createTableFile(path, {"t.db", {{"Word", FieldType::String, 10, ""}}, {}});
    SqliteDb db;
    openTableFile(db, path, Trust::Own);
    EXPECT_EQ(db.scalar("PRAGMA journal_mode").toString(), "delete");
    EXPECT_EQ(db.scalar("PRAGMA synchronous").toInt(), 3) << "EXTRA";
}

TEST_F(TableFileTest, AFailedConstraintIsReportedWithItsOwnReason)
{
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
        t.cancel();
    }
    EXPECT_EQ(t.recordCount(), 1);
}

} // namespace
