// Whole tables copied between files and the server, put back from a copy
// for every cursor, and removed; on both stores.
#include "data/tablecopy.h"
#include "data/tablelocation.h"
#include "data/tablesnapshot.h"

#include "base/error.h"
#include "data/table.h"
#include "data/tables.h"
#include "support/failingwrites.h"
#include "support/qstringprinter.h"
#include "support/testsupport.h"
#include "support/teststores.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace vordana;
using test::Store;

namespace {

const QStringList courseFields = {"Course_Number", "Course_Name"};

// Appends a course with only its name set, so Course_Number is left for the table to hand out. The
// cursor stays on the posted record, which is why the numbering checks can read
// asString("Course_Number") right after this call.
void addCourse(data::Table &t, const QString &name)
{
    t.append();
    t.setString("Course_Name", name);
    t.post();
}

// Each test runs once for each store from test::bothStores. SetUp builds that store's installation
// tables in the temporary folder and opens Courses.DB, which holds no records at first: one
// addCourse followed by a restore leaves a count of one.
class TableCopyTest : public ::testing::TestWithParam<Store> {
protected:
    void SetUp() override
    {
        test::makeInstallationTables(dir.path(), GetParam());
        courses.setTableName(dir.file("Courses.DB"));
        courses.open();
    }
    // The records of a table in entry order.
    static QList<QStringList> recordsOf(const QString &table)
    {
        // A cursor of its own, so the records come from the store as it now stands and not from
        // anything `courses` still holds.
        data::Table t;
        t.setTableName(table);
        t.open();
        return t.readAll(courseFields);
    }
    test::TempDir dir;
    data::Table courses;
};

INSTANTIATE_TEST_SUITE_P(Stores, TableCopyTest, test::bothStores(), test::storeName);

TEST_P(TableCopyTest, SnapshotPutsTheRecordsBackForEveryCursor)
{
    addCourse(courses, "Grade 3");
    const QList<QStringList> before = courses.readAll(courseFields);

    QDir().mkpath(dir.file("aside"));
    // The copy is taken when the snapshot is built, so restore puts back this state: one record,
    // "Grade 3", numbered 1.
    const data::TableSnapshot snapshot(courses.filePath(), dir.file("aside/before-Courses.DB"));
    addCourse(courses, "Animals");
    courses.first();
    courses.edit();
    courses.setString("Course_Name", "Changed");
    courses.post();
    snapshot.restore();

    courses.first(); // a move reads the table again
    EXPECT_EQ(courses.readAll(courseFields), before);
    EXPECT_EQ(courses.recordCount(), 1);
    addCourse(courses, "Next");
    // Restore also takes back the number handed to "Animals". The next record gets 2, not 3.
    EXPECT_EQ(courses.asString("Course_Number"), "2") << "numbering goes on from the table as it was";
}

TEST_P(TableCopyTest, CopiesKeepRecordsOrderAndNumberingWhereverTheyGo)
{
    for (const char *name : {"Grade 3", "Animals", "Plants"})
        addCourse(courses, name);
    courses.first();
    courses.next();
    // Of Course_Numbers 1, 2 and 3, the middle one goes, leaving 1 and 3. The table has handed out
    // 3 so far.
    courses.remove(); // a gap in the identities, and a number handed out
    const QList<QStringList> records = recordsOf(courses.filePath());
    ASSERT_EQ(records.size(), 2);

    // Out to a file of its own, back in as a table of the installation, and
    // over a table of the installation that has other fields.
    const QString outside = dir.file("aside/Copy.DB");
    const QString inside = dir.file("lessons/Grade 3/Week 1.db");
    const QString other = dir.file("lessons/Grade 3/Week 2.db");
    QDir().mkpath(dir.file("aside"));
    QDir().mkpath(dir.file("lessons/Grade 3"));
    {
        data::Table words;
        words.setTableName(other);
        words.createTable(data::tables::words());
    }
    // First the table goes out to a plain file. That file, through tableFileAt, is then copied
    // into two installation tables: one new, and one made with the words layout, whose fields
    // differ. Under Postgres the new one lands on the server.
    data::copyTable(courses.filePath(), outside);
    data::copyTable(data::tableFileAt(outside), data::locateTable(QString(), inside));
    data::copyTable(data::tableFileAt(outside), data::locateTable(QString(), other));
    EXPECT_EQ(data::locateTable(QString(), inside).onServer(), GetParam() == Store::Postgres);
    for (const QString &table : {outside, inside, other})
        EXPECT_EQ(recordsOf(table), records) << table.toStdString();

    data::Table copy;
    copy.setTableName(inside);
    copy.open();
    addCourse(copy, "Next");
    // The copy holds records 1 and 3, so the next number after the highest handed out is 4.
    EXPECT_EQ(copy.asString("Course_Number"), "4") << "numbering goes on after the number handed out";

    // A copy over a table an open cursor shows: the cursor sees it at its
    // next move.
    data::copyTable(data::tableFileAt(outside), data::locateTable(QString(), inside));
    copy.first();
    // Before this the cursor showed three records, the two copied plus "Next". Its move reads the
    // table again and finds the two records the copy put back.
    EXPECT_EQ(copy.recordCount(), 2);
}

TEST_P(TableCopyTest, RemovedTablesAreGoneAndRemovingAgainIsNoError)
{
    const QString table = dir.file("results/Pupil.db");
    data::Table results;
    results.setTableName(table);
    results.createTable(data::tables::results());
    ASSERT_TRUE(data::tableExists(QString(), table));
    data::removeTable(table);
    EXPECT_FALSE(data::tableExists(QString(), table));
    // A second removal of a table that is already gone must not throw.
    EXPECT_NO_THROW(data::removeTable(table));
}

TEST(TableSnapshot, ACopyThatCannotBeWrittenBackLeavesTheFileAsItIs)
{
    // Only the file store: makeInstallationTables is given no store here.
    test::TempDir dir;
    test::makeInstallationTables(dir.path());
    data::Table courses;
    courses.setTableName(dir.file("Courses.DB"));
    courses.open();
    addCourse(courses, "Grade 3");
    const data::TableSnapshot snapshot(courses.filePath(), dir.file("before-Courses.DB"));
    addCourse(courses, "Animals");
    const QList<QStringList> now = courses.readAll(courseFields);
    {
        test::FailingWrites failing;
        // Writes to the Courses.DB file are made to fail while `failing` is in scope. Restore must
        // throw an Error and must have met at least one refused write.
        failing.fail("/Courses.DB");
        EXPECT_THROW(snapshot.restore(), Error);
        EXPECT_GT(failing.failures(), 0);
    }
    data::Table reader;
    reader.setTableName(courses.filePath());
    reader.open();
    // A fresh reader still sees both records, so the failed restore left the file as it was after
    // "Animals".
    EXPECT_EQ(reader.readAll(courseFields), now);
}

} // namespace
