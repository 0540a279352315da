/*
 * Tests moving an installation's tables between files and a database server with
 * copyTablesToServer and copyTablesToFiles. The first test fills an installation, copies it to a
 * new server database twice, points the installation alias at the server and checks records and
 * numbering there. It then copies everything into another folder of plain files and checks again.
 * The second test checks that a copy to a server that cannot be reached throws and records no
 * server for the installation.
 */
#include "data/aliases.h"
#include "data/storemove.h"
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

// Opens the table at path and reads the named fields of all its records as text.
QList<QStringList> records(const QString &path, const QStringList &fields)
{
    Table t;
    t.setTableName(path);
    t.open();
    return t.readAll(fields);
}

void addStudent(const QString &root, const QString &login)
{
    Table t;
    t.setTableName(QDir(root).filePath("Students.DB"));
    t.open();
    t.append();
    t.setString("Login_Name", login);
    t.post();
}

// The tables of an installation moved to the server and back keep their
// records, identities and numbering; each move checks what it copied.
TEST(PostgresMoveTest, AnInstallationMovesToTheServerAndBackWithEveryRecord)
{
    test::TempDir dir;
    const QString root = dir.path();
    test::makeInstallationTables(root);
    const QString results = QDir(root).filePath("results/1.db");
    {
        Table t;
        t.setTableName(results);
        t.createTable(tables::results());
        t.open();
        t.append();
        t.setString("Word", "cat");
        t.post();
    }
    // amy, bob and cyd get numbers 1, 2 and 3. Deleting cyd below leaves two records with the next
    // number at 4.
    for (const char *login : {"amy", "bob", "cyd"})
        addStudent(root, login);
    const QString students = QDir(root).filePath("Students.DB");
    {
        Table t; // a gap in the numbers, and an identity that is not the position
        t.setTableName(students);
        t.open();
        t.last();
        t.remove();
    }
    const QStringList fields{"Student_Number", "Login_Name"};
    const QList<QStringList> before = records(students, fields);

    const QString server = test::testServer().newDatabase();
    QStringList said;
    const auto say = [&](const QString &line) { said << line; };
    QList<MovedTable> moved = copyTablesToServer(root, server, say);
    moved = copyTablesToServer(root, server, say); // again, as after a failure
    // One moved entry per table file of the installation, the student's result table among them.
    ASSERT_EQ(moved.size(), installationTableFiles(root).size());
    EXPECT_TRUE(installationTableFiles(root).contains("results/1.db"));
    for (const MovedTable &t : moved) {
        if (t.name == "Students.DB") {
            EXPECT_EQ(t.records, 2);
        }
    }

    // From here on, tables under root are read from the server.
    Aliases::instance().setServer(installationAlias, server);
    EXPECT_EQ(records(students, fields), before);
    EXPECT_EQ(records(results, {"Word"}), QList<QStringList>{{"cat"}});
    addStudent(root, "dan");
    EXPECT_EQ(records(students, fields).last(), (QStringList{"4", "dan"})) << "number 3 is never handed out again";

    test::TempDir back;
    // The back folder uses plain files, so the copied tables land on disk there.
    test::useStore(test::Store::Files, back.path());
    const QList<MovedTable> returned = copyTablesToFiles(back.path(), server, say);
    EXPECT_EQ(returned.size(), moved.size());
    const QString studentsBack = QDir(back.path()).filePath("Students.DB");
    // Three students came back: amy, bob and dan.
    EXPECT_EQ(records(studentsBack, fields).size(), 3);
    addStudent(back.path(), "eve");
    // eve gets 5, so the next-number counter came back along with the records.
    EXPECT_EQ(records(studentsBack, fields).last(), (QStringList{"5", "eve"}));
    EXPECT_EQ(records(QDir(back.path()).filePath("results/1.db"), {"Word"}), QList<QStringList>{{"cat"}});
}

TEST(PostgresMoveTest, AMoveToAnUnreachableServerChangesNothing)
{
    test::TempDir dir;
    test::makeInstallationTables(dir.path());
    // The host is a path inside the test folder that does not exist, so the connection fails.
    const QString gone = QStringLiteral("host=%1 dbname=x user=vordana").arg(dir.file("nowhere"));
    EXPECT_THROW(copyTablesToServer(dir.path(), gone, [](const QString &) {}), Error);
    // No server is recorded for the installation after the failed move.
    EXPECT_TRUE(serverOfInstallation(dir.path()).isEmpty());
}

} // namespace
