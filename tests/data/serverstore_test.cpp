#include "data/aliases.h"
#include "data/serverstore.h"
#include "data/table.h"
#include "data/tablelocation.h"
#include "data/tables.h"
#include "support/teststores.h"
#include "support/testsupport.h"
#include "base/error.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace vordana;
using namespace vordana::data;

namespace {

QStringList names(Table &t)
{
    QStringList out;
    for (t.first(); !t.eof(); t.next())
        out << t.asString("Name");
    return out;
}

TableDef namesTable()
{
    return {"names.db", {{"Name", FieldType::String, 20, ""}}, {}};
}

class PostgresStoreTest : public ::testing::Test {
protected:
    void SetUp() override { server = test::useStore(test::Store::Postgres, dir.path()); }
    QString make(const TableDef &def)
    {
        const QString path = dir.file(def.fileName);
        Table t;
        t.setTableName(path);
        t.createTable(def);
        return path;
    }
    void add(Table &t, const QString &name)
    {
        t.append();
        t.setString("Name", name);
        t.post();
    }
    test::TempDir dir;
    QString server;
};

TEST_F(PostgresStoreTest, TheInstallationsTablesLiveOnTheServerAndPackagesStayFiles)
{
    const QString path = make(namesTable());
    EXPECT_FALSE(QFileInfo::exists(path)) << "no file is made beside the server's table";
    Table t;
    t.setTableName(path);
    t.open();
    EXPECT_TRUE(t.onServer());
    add(t, "amy");
    // Any spelling of the name finds the same table, as on disk.
    Table other;
    other.setDatabaseName(installationAlias);
    other.setTableName("NAMES.DB");
    other.open();
    EXPECT_EQ(names(other), QStringList{"amy"});
    for (const QString &local : {dir.file("ImportFiles/ExpCourses.db"), dir.file("netlessons/netlessons.db"),
                                 QDir::tempPath() + "/elsewhere.db"}) {
        SCOPED_TRACE(local.toStdString());
        EXPECT_FALSE(locateTable(QString(), local).onServer());
    }
    for (const QString &kept : {dir.file("results/7.db"), dir.file("lessons/Grade 3/Week 1.db"), dir.file("Courses.DB")})
        EXPECT_TRUE(locateTable(QString(), kept).onServer()) << kept.toStdString();
}

TEST_F(PostgresStoreTest, AnUnreachableServerIsNamedAndNothingIsMadeInItsPlace)
{
    const QString gone = QStringLiteral("host=%1 dbname=school user=vordana").arg(dir.file("no-server-here"));
    Aliases::instance().setServer(installationAlias, gone);
    Table t;
    t.setTableName(dir.file("Courses.DB"));
    try {
        t.createTable(tables::courses());
        FAIL() << "a table was made without its server";
    } catch (const Error &e) {
        EXPECT_TRUE(e.text().contains(dir.file("no-server-here"))) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains("cannot be reached")) << e.text().toStdString();
    }
    EXPECT_THROW(t.open(), Error);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{});
}

TEST_F(PostgresStoreTest, AnAddressWithAPasswordIsRefusedWithoutShowingIt)
{
    Aliases::instance().setServer(installationAlias, server + " password=hunter2");
    Table t;
    t.setTableName(dir.file("Courses.DB"));
    try {
        t.open();
        FAIL() << "an address with a password was used";
    } catch (const Error &e) {
        EXPECT_TRUE(e.text().contains("password file")) << e.text().toStdString();
        EXPECT_FALSE(e.text().contains("hunter2"));
    }
}

// A server restarted between two answers: the next answer reconnects, is
// stored once, and the user is told so in plain words, once, though every
// open table has its own connection to make again.
TEST_F(PostgresStoreTest, AServerRestartedBetweenPostsIsReconnectedWithoutLosingOrDoubling)
{
    QStringList told;
    server::setReconnectNotice([&](const QString &text) { told << text; });
    Table t, other;
    t.setTableName(make(namesTable()));
    t.open();
    other.setTableName(t.tableName());
    other.open();
    add(t, "before");
    test::testServer().stop();
    test::testServer().start();
    add(t, "after");
    other.refresh();
    server::setReconnectNotice({});
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains("made again")) << told[0].toStdString();
    Table check;
    check.setTableName(t.tableName());
    check.open();
    EXPECT_EQ(names(check), (QStringList{"before", "after"}));
}

// While the server is down a post is refused plainly and stores nothing;
// once it is back, posting again stores the record once.
TEST_F(PostgresStoreTest, APostWhileTheServerIsDownIsRefusedAndStoredOnceWhenRepeated)
{
    Table t;
    t.setTableName(make(namesTable()));
    t.open();
    test::testServer().stop();
    t.append();
    t.setString("Name", "answer");
    try {
        t.post();
        ADD_FAILURE() << "a post without a server was taken";
    } catch (const Error &e) {
        EXPECT_TRUE(e.text().contains("database server")) << e.text().toStdString();
    }
    test::testServer().start();
    t.post();
    Table check;
    check.setTableName(t.tableName());
    check.open();
    EXPECT_EQ(names(check), QStringList{"answer"});
}

} // namespace
