// Each student's text size and contrast, kept in Display.DB beside the
// students: read back per student, stored once per student, values the
// program does not know read as the usual display, and an installation
// older than the file gets it made empty when the shared tables open.
#include "data/studentdisplay.h"

#include "data/fieldnames.h"
#include "data/sharedtables.h"
#include "data/table.h"
#include "data/tablelocation.h"
#include "support/qstringprinter.h"
#include "support/scriptedmessages.h"
#include "support/teststores.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace vordana;
using namespace vordana::data;

namespace {

// Runs once per store. The constructor builds the installation and opens Display.DB, since
// GetParam can be called there.
class StudentDisplayTest : public ::testing::TestWithParam<test::Store> {
protected:
    StudentDisplayTest()
    {
        test::makeInstallationTables(dir.path(), GetParam());
        displays.setTableName(dir.file(QStringLiteral("Display.DB")));
        displays.open();
    }

    // A fresh cursor on Display.DB, so the check reads what is stored rather than what the test's
    // own cursor holds.
    QList<QStringList> stored()
    {
        Table t;
        t.setTableName(dir.file(QStringLiteral("Display.DB")));
        t.open();
        return t.readAll({field::Student_Number, field::Text_Size, field::Contrast});
    }

    test::ScriptedMessages messages;
    test::TempDir dir;
    Table displays;
};

TEST_P(StudentDisplayTest, EachStudentKeepsTheirOwnDisplayInOneRecord)
{
    // Student 3 has no record yet, so the default display comes back.
    EXPECT_EQ(displayOf(displays, 3), StudentDisplay{});
    storeDisplay(displays, 3, {200, Contrast::WhiteOnBlack});
    storeDisplay(displays, 7, {150, Contrast::BlackOnWhite});
    // Storing for 3 a second time overwrites its record. stored() then shows two records, one per
    // student.
    storeDisplay(displays, 3, {150, Contrast::BlackOnWhite});
    EXPECT_EQ(displayOf(displays, 3), (StudentDisplay{150, Contrast::BlackOnWhite}));
    EXPECT_EQ(displayOf(displays, 7), (StudentDisplay{150, Contrast::BlackOnWhite}));
    EXPECT_EQ(displayOf(displays, 8), StudentDisplay{});
    EXPECT_EQ(stored(), (QList<QStringList>{{"3", "150", "Black on white"}, {"7", "150", "Black on white"}}));
    // The default display is stored as size 100 with an empty contrast text.
    storeDisplay(displays, 7, {});
    EXPECT_EQ(stored()[1], (QStringList{"7", "100", ""}));
}

TEST_P(StudentDisplayTest, ValuesThisProgramDoesNotKnowReadAsTheUsualDisplay)
{
    // Per the cases, a size of 175 or 0 reads as 100 while its contrast still counts, and contrast
    // text must match in exact letter case: "white on black" reads as Usual.
    const struct {
        int size;
        const char *contrast;
        StudentDisplay expected;
    } cases[] = {
        {175, "White on black", {100, Contrast::WhiteOnBlack}},
        {0, "", {100, Contrast::Usual}},
        {150, "Yellow on blue", {150, Contrast::Usual}},
        {200, "white on black", {200, Contrast::Usual}},
    };
    // Student numbers are stored through setFloat, one per case, starting at 1.
    double student = 1;
    for (const auto &c : cases) {
        displays.append();
        displays.setFloat(field::Student_Number, student);
        displays.setInteger(field::Text_Size, c.size);
        displays.setString(field::Contrast, QString::fromLatin1(c.contrast));
        displays.post();
        EXPECT_EQ(displayOf(displays, student), c.expected) << c.size << " " << c.contrast;
        ++student;
    }
}

TEST_P(StudentDisplayTest, AClosedTableGivesTheUsualDisplay)
{
    storeDisplay(displays, 3, {200, Contrast::WhiteOnBlack});
    // Once the table is closed, displayOf gives the default instead of the stored record.
    displays.close();
    EXPECT_EQ(displayOf(displays, 3), StudentDisplay{});
}

TEST_P(StudentDisplayTest, AnInstallationWithoutTheFileGetsItWhenTheTablesOpen)
{
    displays.close();
    // Display.DB is removed, so the shared tables have to make it when they open.
    removeTable(dir.file(QStringLiteral("Display.DB")));
    ASSERT_FALSE(tableExists(QString(), dir.file(QStringLiteral("Display.DB"))));
    auto shared = test::makeSharedTables();
    test::openSharedTables(*shared);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(shared->accounts.displays()->isOpen());
    storeDisplay(*shared->accounts.displays(), 1, {150, Contrast::Usual});
    EXPECT_EQ(stored(), (QList<QStringList>{{"1", "150", ""}}));
}

TEST_P(StudentDisplayTest, TheLoggedInStudentsDisplayIsTheOneTheSessionGets)
{
    auto shared = test::makeSharedTables();
    test::openSharedTables(*shared);
    // With no student record at all, the session gets the default display.
    EXPECT_EQ(shared->student.display(), StudentDisplay{}) << "no student at all";
    Table &students = *shared->accounts.students();
    for (const char *login : {"amy", "ben"}) {
        students.append();
        students.setString(field::Login_Name, QString::fromLatin1(login));
        students.post();
    }
    // The test expects ben to carry number 2, as the second student appended.
    storeDisplay(*shared->accounts.displays(), 2, {200, Contrast::BlackOnWhite});
    Table &loggedIn = *shared->student.student();
    // The logged-in student cursor is separate from the accounts table. refresh makes it see the
    // two records posted there.
    loggedIn.refresh();
    ASSERT_TRUE(loggedIn.locate({field::Login_Name}, {QStringLiteral("ben")}));
    EXPECT_EQ(shared->student.display(), (StudentDisplay{200, Contrast::BlackOnWhite}));
    ASSERT_TRUE(loggedIn.locate({field::Login_Name}, {QStringLiteral("amy")}));
    EXPECT_EQ(shared->student.display(), StudentDisplay{});
}

INSTANTIATE_TEST_SUITE_P(Stores, StudentDisplayTest, test::bothStores(), test::storeName);

TEST(StudentDisplayOnServer, PostgresDisplaysStayWhenTheTablesOpenAgain)
{
    test::ScriptedMessages messages;
    test::TempDir dir;
    // Here only the server store is used: displays stored before the shared tables open are still
    // there afterwards.
    test::makeInstallationTables(dir.path(), test::Store::Postgres);
    {
        Table displays;
        displays.setTableName(dir.file(QStringLiteral("Display.DB")));
        displays.open();
        storeDisplay(displays, 3, {200, Contrast::WhiteOnBlack});
    }
    auto shared = test::makeSharedTables();
    test::openSharedTables(*shared);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(displayOf(*shared->accounts.displays(), 3), (StudentDisplay{200, Contrast::WhiteOnBlack}));
}

} // namespace
