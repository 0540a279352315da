// Reading a class roster and planning its import: quotes, a byte order mark,
// columns in any order, the separator a spreadsheet chose, and every reason
// a row is skipped; adding it all or nothing, cancelled or failing.
#include "people/rostercsv.h"
#include "people/rosterplan.h"
#include "people/rosterpreview.h"

#include "base/error.h"
#include "data/table.h"
#include "support/failingwrites.h"
#include "support/qstringprinter.h"
#include "support/testsupport.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vordana;
using namespace vordana::people;

namespace {

// Returns the text of the Error that readRoster throws, or an empty string when the content reads
// without one; an empty string contains no expected hint, so a case that reads cleanly fails its
// check.
QString errorOf(const QByteArray &content)
{
    try {
        readRoster(content);
    } catch (const Error &e) {
        return e.text();
    }
    return QString();
}

TEST(ReadRoster, QuotesBomAndAnyColumnOrder)
{
    const QByteArray csv = "\xEF\xBB\xBF"
                           "Last Name,first_name,Grade,Birth Date,Initial,Teacher\r\n"
                           "Jones,Mary,Grade 3,05/03/2012,A,mbrown\r\n"
                           "\r\n"
                           "\"O'Neil, Jr.\",\"Sean \"\"Shorty\"\"\",,,,\n"
                           "\"Two\nLines\",Ann,,,,\n"
                           "Extra,Eve,,,,,surplus\n";
    // The blank line yields no row, so four rows remain; the header names match their columns
    // whatever their letter case, spacing or underscores, as "Last Name" and "first_name" show.
    const QList<RosterRow> rows = readRoster(csv);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].line, 2);
    EXPECT_EQ(rows[0].firstName, "Mary");
    EXPECT_EQ(rows[0].lastName, "Jones");
    EXPECT_EQ(rows[0].initial, "A");
    EXPECT_EQ(rows[0].grade, "Grade 3");
    EXPECT_EQ(rows[0].teacher, "mbrown");
    EXPECT_EQ(rows[0].birthDate, "05/03/2012");
    EXPECT_EQ(rows[1].line, 4);
    EXPECT_EQ(rows[1].lastName, "O'Neil, Jr.");
    EXPECT_EQ(rows[1].firstName, "Sean \"Shorty\"");
    // A row on one physical line has lastLine equal to line.
    EXPECT_EQ(rows[1].lastLine, 4);
    EXPECT_EQ(rows[2].line, 5);
    EXPECT_EQ(rows[2].lastLine, 6) << "a line break inside quotes is seen";
    EXPECT_EQ(rows[3].line, 7);
    EXPECT_EQ(rows[3].lastLine, 7);
    // Seven values under a six-column header set extraValues, yet the row is still returned with
    // its known columns filled.
    EXPECT_FALSE(rows[2].extraValues);
    EXPECT_TRUE(rows[3].extraValues);

    // Only the two name columns are needed.
    EXPECT_EQ(readRoster("First Name,Last Name\nMary,Jones").size(), 1);
}

// The first line decides the separator: comma, semicolon (also with a quoted header) and tab are
// each tried on the same data.
TEST(ReadRoster, TheSeparatorIsTheOneTheFirstLineUses)
{
    const QByteArray cases[] = {
        "First Name,Last Name,Grade\nMary,\"Jones; Smith\",Grade 3\nTom,\"Baker, Jr.\",\n",
        "First Name;Last Name;Grade\r\nMary;Jones; Smith;Grade 3\r\nTom;Baker, Jr.;\r\n",
        "\"First Name\";\"Last Name\";\"Grade\"\nMary;\"Jones; Smith\";Grade 3\nTom;Baker, Jr.;\n",
        "First Name\tLast Name\tGrade\nMary\tJones; Smith\tGrade 3\nTom\tBaker, Jr.\t\n",
    };
    for (const QByteArray &csv : cases) {
        SCOPED_TRACE(csv.toStdString());
        const QList<RosterRow> rows = readRoster(csv);
        // Only the second case has an unquoted semicolon inside a value, so "Jones; Smith" splits:
        // the last name becomes "Jones" and the surplus value sets extraValues, while "Baker, Jr."
        // stays whole because a comma is not this file's separator.
        if (csv.startsWith("First Name;")) {
            // An unquoted separator inside a value is a separator.
            ASSERT_EQ(rows.size(), 2);
            EXPECT_EQ(rows[0].lastName, "Jones");
            EXPECT_TRUE(rows[0].extraValues);
            EXPECT_EQ(rows[1].lastName, "Baker, Jr.");
            continue;
        }
        // In the other three cases the other character, or one inside quotes, stays part of the
        // value, and an empty trailing Grade is read as no value rather than as a surplus.
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows[0].firstName, "Mary");
        EXPECT_EQ(rows[0].lastName, "Jones; Smith");
        EXPECT_EQ(rows[0].grade, "Grade 3");
        EXPECT_FALSE(rows[0].extraValues);
        EXPECT_EQ(rows[1].lastName, "Baker, Jr.");
        EXPECT_FALSE(rows[1].extraValues);
    }
}

TEST(ReadRoster, RefusesWhatItCannotReadWithAHint)
{
    // A byte order mark followed only by blank lines counts as empty; the "\xFF\xFE" bytes are not
    // valid UTF-8; the duplicate check ignores letter case; an unclosed quote is reported with the
    // roster line on which it opened.
    const std::pair<QByteArray, const char *> cases[] = {
        {"", "The roster is empty"},
        {"\xEF\xBB\xBF\n\n", "The roster is empty"},
        {"First Name,Last Name\n\xFF\xFE,x\n", "The roster is not UTF-8 text"},
        {"First Name,Surname\n", "column \"Surname\" that is not known"},
        {"First Name,Last Name,first name\n", "names the column \"First Name\" twice"},
        {"First Name,Grade\nMary,3\n", "has no column \"Last Name\""},
        {"First Name,Last Name\n\"Mary,Jones\n", "ends inside quotes opened on line 2"},
    };
    // errorOf runs a second time only to print what was got when the check fails.
    for (const auto &[content, expected] : cases)
        EXPECT_TRUE(errorOf(content).contains(QString::fromUtf8(expected)))
            << expected << " / got: " << errorOf(content).toStdString();
}

// The context holds the login names in use, the grades and the teacher login names; a login name
// is first and last name joined by a space and cut to 15 characters, so "Christopher Richardson"
// and "Christopher Ricketts" both become "Christopher Ric" and the earlier row keeps it.
TEST(PlanRoster, AddsWhatFitsAndSaysWhyEachOtherRowIsSkipped)
{
    const RosterContext context{{"Mary Jones", "anne smith"}, {"Grade 2", "Grade 3"}, {"mbrown", "tgreen"}};
    const QList<RosterRow> rows = {
        {2, "Tom", "B", "Baker", "grade 3", "MBROWN", "5/3/2012"},
        {3, "mary", "", "JONES", "", "", ""},                       // in use, letter case ignored
        {4, "Anne", "", "Smith", "", "", ""},                       // a teacher's login name
        {5, "Christopher", "", "Richardson", "", "", ""},
        {6, "Christopher", "", "Ricketts", "", "", ""},             // same 15 characters
        {7, "Lia", "", "Wong", "Grade 9", "nobody", "31/12/2012"}, // three reasons at once
        {8, "", "", "Nameless", "", "", ""},
        {9, "Tom", "", "Baker", "", "", ""},                        // again in the file
        {10, "Ann", "", "Two\nLines", "", "", "", false, 11},         // a line break inside quotes
        {12, "Ann", "", QString(36, 'L'), "", "", ""},               // longer than Last_Name
        {13, QString(31, 'F'), "ABCD", "Lee", "", "", ""},           // First_Name and Initial too
        {14, QString(30, 'F'), "ABC", QString(30, 'L'), "", "", ""}, // just fits
    };
    // Rows are judged in file order, so the first holder of a login name is added and each later
    // one is skipped naming that first line.
    const RosterPlan plan = planRoster(rows, context);

    ASSERT_EQ(plan.toAdd.size(), 3);
    EXPECT_EQ(plan.toAdd[0].line, 2);
    EXPECT_FALSE(plan.toAdd[0].loginNameCut);
    EXPECT_EQ(plan.toAdd[0].loginName, "Tom Baker");
    // Grade and teacher are matched ignoring letter case and stored as the context spells them:
    // "grade 3" becomes "Grade 3", "MBROWN" becomes "mbrown"; "5/3/2012" is read month first as 3
    // May 2012.
    EXPECT_EQ(plan.toAdd[0].grade, "Grade 3");
    EXPECT_EQ(plan.toAdd[0].teacher, "mbrown");
    EXPECT_EQ(plan.toAdd[0].birthDate, QDate(2012, 5, 3));
    EXPECT_EQ(plan.toAdd[1].loginName, "Christopher Ric");
    EXPECT_TRUE(plan.toAdd[1].loginNameCut) << "the preview says the login name was cut";
    EXPECT_FALSE(plan.toAdd[1].birthDate.isValid());
    EXPECT_EQ(plan.toAdd[2].line, 14);
    EXPECT_EQ(plan.toAdd[2].lastName, QString(30, 'L'));

    // Each skip becomes one "line name: reason" string so the whole list, in file order, is
    // compared at once.
    QStringList skipped;
    for (const RosterSkip &s : plan.skipped)
        skipped << QStringLiteral("%1 %2: %3").arg(s.line).arg(s.name, s.reason);
    // Several faults on one row are joined with "; ", as for Lia Wong: an unknown grade, an
    // unknown teacher, and 31/12/2012, whose month 31 fails MM/DD/YYYY.
    EXPECT_EQ(skipped, (QStringList{
                           "3 mary JONES: the login name 'mary JONES' is already in use",
                           "4 Anne Smith: the login name 'Anne Smith' is already in use",
                           "6 Christopher Ricketts: the login name 'Christopher Ric' is in the file twice (line 5 "
                           "gets it)",
                           "7 Lia Wong: there is no grade 'Grade 9'; there is no teacher with the login name "
                           "'nobody'; '31/12/2012' is not a date as MM/DD/YYYY",
                           "8 Nameless: no first name",
                           "9 Tom Baker: the login name 'Tom Baker' is in the file twice (line 2 gets it)",
                           "10 Ann Two\nLines: a quoted value runs over lines 10 to 11",
                           "12 Ann " + QString(36, 'L') + ": the last name has 36 characters, but only 30 fit",
                           "13 " + QString(31, 'F') + " Lee: the first name has 31 characters, but only 30 fit; "
                           "the initial has 4 characters, but only 3 fit",
                       }));
}

TEST(RosterPreview, EveryRowIsOneLineAndACutLoginNameIsMarked)
{
    RosterPlan plan;
    plan.toAdd = {{2, "Christopher", "", "Richardson", "Christopher Ric", "", "", QDate(), true}};
    plan.skipped = {{10, "Ann Two\nLines", "a quoted value runs over lines 10 to 11"}};
    // The listing gives each section its count, separates them with a blank line, shows a line
    // break inside a name as " / " so each row stays one line, and lists no grade, teacher or
    // birth date when the student has none.
    EXPECT_EQ(RosterPreview::listing(plan),
              "Will be added (1):\n"
              "  line 2: Christopher Richardson - login name 'Christopher Ric' (cut to 15 characters)\n"
              "\n"
              "Will be skipped (1):\n"
              "  line 10: Ann Two / Lines - a quoted value runs over lines 10 to 11");
}

// A one-character picture mask on Initial makes the post of Sam's two-character initial "12" fail,
// which tests the all-or-nothing rule.
TEST(AddRoster, AddsEveryPlannedStudentOrNone)
{
    test::TempDir dir;
    test::makeInstallationTables(dir.path());
    data::Table students;
    students.setTableName(dir.file("Students.DB"));
    students.setIndexName("Login_Name_Insensitive");
    // Stands in for anything that makes a post fail.
    students.setPictureMask("Initial", "?");
    students.open();
    students.append();
    students.setString("Login_Name", "Admin");
    // Admin is appended directly, not through addRoster, so it gets no Result_Fname.
    students.post();

    RosterPlan plan;
    plan.toAdd = {{2, "Tom", "B", "Baker", "Tom Baker", "Grade 3", "mbrown", QDate(2012, 5, 3)},
                  {3, "Ann", "", "Lee", "Ann Lee", "", "", QDate()}};
    // addRoster returns the numbers given to the students in plan order, and each student's
    // Result_Fname is that number plus ".db".
    EXPECT_EQ(addRoster(students, plan), (QList<qint64>{2, 3}));
    const QStringList fields = {"Login_Name", "Initial", "Grade_Name", "Teacher", "Birth_DateTime", "Result_Fname"};
    const QList<QStringList> expected = {{"Admin", "", "", "", "", ""},
                                         {"Ann Lee", "", "", "", "", "3.db"},
                                         {"Tom Baker", "B", "Grade 3", "mbrown", "2012-05-03", "2.db"}};
    // readAll follows the Login_Name_Insensitive index, so Ann Lee comes before Tom Baker; the
    // birth date is stored as YYYY-MM-DD.
    EXPECT_EQ(students.readAll(fields), expected);

    // The table refuses the third post: the file stays exactly as it was,
    // down to the numbers handed out, and the next student gets the next one.
    QFile file(students.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The raw bytes are kept to prove that the failed import below changes nothing in the file.
    const QByteArray before = file.readAll();
    file.close();
    plan.toAdd = {{2, "Eve", "", "Stone", "Eve Stone", "", "", QDate()},
                  {3, "Ian", "", "Gray", "Ian Gray", "", "", QDate()},
                  {4, "Sam", "12", "Hill", "Sam Hill", "", "", QDate()}};
    // Eve and Ian are posted before Sam's post fails, so their posts must be undone as well.
    try {
        addRoster(students, plan);
        ADD_FAILURE() << "a failed post was not reported";
    } catch (const Error &e) {
        EXPECT_TRUE(e.text().startsWith("No student was added from the roster: ")) << e.text().toStdString();
    }
    EXPECT_EQ(students.readAll(fields), expected);
    // After the failure the table is back in Browse, not left in Insert.
    EXPECT_EQ(students.state(), data::Table::State::Browse);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll() == before) << "the student file changed";
    file.close();
    // A second cursor on the same file sees the same three rows, so nothing reached the file.
    data::Table reader; // another connection reads the same
    reader.setTableName(students.filePath());
    reader.setIndexName("Login_Name_Insensitive");
    reader.open();
    EXPECT_EQ(reader.readAll(fields), expected);
    plan.toAdd = {{2, "Eve", "", "Stone", "Eve Stone", "", "", QDate()}};
    // Eve gets 4: the numbers used during the failed import are not kept as used.
    EXPECT_EQ(addRoster(students, plan), (QList<qint64>{4}));
}

// The progress callback gets the count added so far, from 0 before the first student up to the
// plan's size just before the commit; an exception it throws leaves addRoster unchanged, and
// nothing is stored.
TEST(AddRoster, ProgressIsToldAndAStopAtAnyPointOrAFailedCommitStoresNothing)
{
    test::TempDir dir;
    test::makeInstallationTables(dir.path());
    data::Table students;
    students.setTableName(dir.file("Students.DB"));
    students.open();
    RosterPlan plan;
    for (int i = 0; i < 4; ++i)
        plan.toAdd << RosterStudent{i + 2, "Kid", "", QString::number(i), "Kid " + QString::number(i), "", "", QDate()};

    struct Stop {};
    // With four students, 0 stops before any post, 2 stops after two, and 4 stops after all four
    // but before the commit.
    const QList<qsizetype> stops = {0, 2, 4}; // before the first, in the middle, before the commit
    for (qsizetype stopAt : stops) {
        SCOPED_TRACE(stopAt);
        QList<qsizetype> told;
        EXPECT_THROW(addRoster(students, plan,
                               [&](qsizetype added) {
                                   told << added;
                                   if (added == stopAt)
                                       throw Stop{};
                               }),
                     Stop);
        // The last count received is the one whose call threw.
        EXPECT_EQ(told.last(), stopAt);
        EXPECT_EQ(students.recordCount(), 0);
    }
    {
        // Writes to any path ending in "/Students.DB" fail from here until failing goes out of
        // scope, so the commit of a table opened now fails.
        test::FailingWrites failing;
        failing.fail("/Students.DB");
        data::Table failingStudents; // opened while writes to its file fail
        failingStudents.setTableName(students.filePath());
        failingStudents.open();
        try {
            addRoster(failingStudents, plan);
            ADD_FAILURE() << "a failed commit was not reported";
        } catch (const Error &e) {
            EXPECT_TRUE(e.text().startsWith("No student was added from the roster: ")) << e.text().toStdString();
        }
        // A failure count above zero shows the commit was really attempted and refused, not
        // skipped.
        EXPECT_GT(failing.failures(), 0);
    }
    // A fresh cursor confirms that neither the stops nor the failed commit left a record in the
    // file.
    data::Table reader;
    reader.setTableName(students.filePath());
    reader.open();
    EXPECT_EQ(reader.recordCount(), 0);

    QList<qsizetype> told;
    EXPECT_EQ(addRoster(students, plan, [&](qsizetype added) { told << added; }).size(), 4);
    // A run without stops reports every count, 0 through 4.
    EXPECT_EQ(told, (QList<qsizetype>{0, 1, 2, 3, 4}));
    // The reader was opened before this import, so it is refreshed to see the four new records.
    reader.refresh();
    EXPECT_EQ(reader.recordCount(), 4);
}

} // namespace
