/*
 * Tests of the program's shared tables, built with test::makeSharedTables over an installation
 * that the fixture writes into a temporary directory before each test body. Helpers put course,
 * lesson and student records straight into the installation's table files, and can make a lesson's
 * word table, so a test can then open the shared tables and move their cursors. Several tests set
 * the program-wide flags programValues().startupComplete and silentCreation to reach the steps
 * that repoint the word and answer tables. The scripted messages object records the texts shown
 * and hands out the answers queued with answerNext.
 */
#include "data/sharedtables.h"
#include "data/naming.h"
#include "data/programvalues.h"
#include "data/table.h"
#include "data/tablelocation.h"
#include "data/tables.h"
#include "support/scriptedmessages.h"
#include "support/testsupport.h"
#include "base/error.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

using namespace vordana;
using namespace vordana::data;
using Answer = Messages::Answer;

namespace {

class SharedTablesTest : public ::testing::Test {
protected:
    // The store defaults to plain files. The parameterized subclass passes each store in turn, so
    // one fixture serves both kinds of test.
    explicit SharedTablesTest(test::Store store = test::Store::Files) : store_(store) {}
    // The installation's tables are built in the temporary directory for the chosen store before
    // any test body runs.
    void SetUp() override { test::makeInstallationTables(dir.path(), store_); }

    // The root comes from the program-wide values, not from dir. Expected word and result table
    // paths in the tests are built from it.
    QString root() const { return programValues().rootDirectory; }

    // A course with one lesson; its word table is made unless told not to.
    void addLesson(const QString &course, const QString &title, bool makeWordTable, const QStringList &words = {})
    {
        Table c;
        c.setTableName(dir.file("Courses.DB"));
        c.open();
        // A course record is added only when no course has this name, so two lessons of one course
        // share one course record and its Course_Number. After locate or post, c sits on that
        // record.
        if (!c.locate({"Course_Name"}, {course})) {
            c.append();
            c.setString("Course_Name", course);
            c.setString("Course_Path", naming::coursePathFor(course));
            c.post();
        }
        Table l;
        l.setTableName(dir.file("LESSONS.DB"));
        l.open();
        l.append();
        // The lesson is linked by the number of the course record c is on.
        l.setFloat("Course_Number", c.asFloat("Course_Number"));
        l.setString("Lesson_Title", title);
        l.setString("Lesson_Fname", naming::lessonFnameFor(title));
        l.post();
        if (!makeWordTable)
            return;
        // The path comes from the root, the course's stored path and the lesson's stored file
        // name. A later test expects course Animals with title "Farm: Week 1" to give root +
        // "lessons/Animals/Farm Week 1.db".
        const QString file = naming::wordTableFile(root(), c.asString("Course_Path"), l.asString("Lesson_Fname"));
        // The course folder may not exist yet. mkpath creates it, with any missing parents, before
        // the table file is made.
        QDir().mkpath(QFileInfo(file).path());
        Table w;
        w.setTableName(file);
        // createTable writes an empty table with the words definition, and the given words are
        // then appended as one record each.
        w.createTable(tables::words());
        w.open();
        for (const QString &word : words) {
            w.append();
            w.setString("Word", word);
            w.post();
        }
    }

    // Adds a student with only a login and a result file name; other fields stay unset.
    void addStudent(const QString &login, const QString &resultFname)
    {
        Table s;
        s.setTableName(dir.file("Students.DB"));
        s.open();
        s.append();
        s.setString("Login_Name", login);
        s.setString("Result_Fname", resultFname);
        s.post();
    }

    // Walks from the first record to eof collecting the Word field, so the cursor is left at eof.
    QStringList words(Table *t)
    {
        QStringList out;
        for (t->first(); !t->eof(); t->next())
            out << t->asString("Word");
        return out;
    }

    test::Store store_;
    test::TempDir dir;
    // Records the texts the program shows and supplies the queued answers; tests compare its texts
    // with exact strings.
    test::ScriptedMessages messages;
};

// What the shared tables do the same whichever store keeps the tables.
class SharedTablesStoresTest : public SharedTablesTest, public ::testing::WithParamInterface<test::Store> {
protected:
    // GetParam can be called in the constructor, so the store reaches SetUp through store_.
    SharedTablesStoresTest() : SharedTablesTest(GetParam()) {}
};

// Each TEST_P of this suite runs once per store from test::bothStores, named by test::storeName.
INSTANTIATE_TEST_SUITE_P(Stores, SharedTablesStoresTest, test::bothStores(), test::storeName);

TEST_P(SharedTablesStoresTest, FreshTablesOpenWithoutAnyMessageAndNothingIsRepointed)
{
    addLesson("Animals", "Farm", true, {"cow"});
    auto dm = test::makeSharedTables();
    test::openSharedTables(*dm);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
    // The answers table and the net lessons catalogue are left out of the open check. Later
    // assertions expect the answers table to stay closed until a student is chosen.
    for (Table *t : dm->registry.findChildren<Table *>())
        if (t != dm->student.answers() && t != dm->netLessons.catalogue()) {
            EXPECT_TRUE(t->isOpen()) << t->objectName().toStdString();
        }
    EXPECT_FALSE(dm->student.answers()->isOpen());
    EXPECT_EQ(dm->lesson.words()->tableName(), "QUESTION.DB"); // start-up flag clear
    // No student is chosen yet, so the answers table still has its bare name and not a path under
    // results/.
    EXPECT_EQ(dm->student.answers()->tableName(), "results.DB");

    // closeAll is checked on a sample drawn from the lesson, settings, student and phrases groups.
    dm->registry.closeAll();
    for (Table *t : {dm->lesson.courses(), dm->lesson.words(), dm->settings.record(), dm->student.sessions()})
        EXPECT_FALSE(t->isOpen());
    EXPECT_FALSE(dm->phrases.praise()->isOpen()); // every shared table closes
}

TEST_F(SharedTablesTest, TablesThatCannotOpenAreReportedInOrderAndStayClosed)
{
    // Two files are removed and a third is overwritten with text. Courses.DB backs two shared
    // tables, Courses and Course Lookup, so the three bad files give four failures.
    QFile::remove(dir.file("grades.db"));
    QFile::remove(dir.file("Courses.DB"));
    QFile bad(dir.file("correct.db"));
    bad.open(QIODevice::WriteOnly | QIODevice::Truncate);
    bad.write("not a table");
    bad.close();

    auto dm = test::makeSharedTables();
    QStringList texts;
    // openAll returns the failures instead of showing them, in the order the expected list gives.
    for (const Error &failure : dm->registry.openAll())
        texts << failure.text();
    EXPECT_TRUE(messages.texts().isEmpty()) << "the tables show nothing themselves";
    ASSERT_EQ(texts.size(), 4) << texts.join("|").toStdString();
    // Each message names the table, then gives the reason with the file.
    const struct {
        const char *name;
        const char *file;
        const char *reason;
    } expected[] = {
        {"Courses", "Courses.DB", "does not exist"},
        {"Grades", "grades.db", "does not exist"},
        {"Course Lookup", "Courses.DB", "does not exist"},
        {"Thats Correct", "correct.db", "not a table file of this program"},
    };
    for (int i = 0; i < 4; ++i) {
        const QString head = QStringLiteral("Unable to open %1 table\n\n").arg(expected[i].name);
        EXPECT_TRUE(texts[i].startsWith(head)) << texts[i].toStdString();
        EXPECT_TRUE(texts[i].contains(dir.file(expected[i].file))) << texts[i].toStdString();
        EXPECT_TRUE(texts[i].contains(expected[i].reason)) << texts[i].toStdString();
    }
    // The program shows each failure as an error.
    test::openSharedTables(*dm);
    // openSharedTables shows the same texts, in the same order, through the scripted messages.
    EXPECT_EQ(messages.texts(), texts);
    // Index 1 is the Grades failure.
    EXPECT_EQ(messages.shown()[1].icon, Messages::Icon::Error);
    // A table whose file failed stays closed while the others open.
    EXPECT_FALSE(dm->accounts.grades()->isOpen());
    EXPECT_TRUE(dm->accounts.students()->isOpen());
}

TEST_P(SharedTablesStoresTest, MissingWordOrSettingsTableIsFatal)
{
    // Unlike the tables in the test above, a missing word or settings table makes openAll throw
    // rather than return a failure.
    for (const char *file : {"QUESTION.DB", "config.DB"}) {
        // A fresh installation per file, so each case lacks only that one table.
        test::TempDir other;
        test::makeInstallationTables(other.path(), GetParam());
        removeTable(other.file(file));
        auto dm = test::makeSharedTables();
        EXPECT_THROW(dm->registry.openAll(), Error) << file;
    }
}

TEST_P(SharedTablesStoresTest, WordTableFollowsTheCurrentLessonOnceStartUpIsComplete)
{
    addLesson("Animals", "Farm: Week 1", true, {"cow", "pig"});
    addLesson("Animals", "Zoo", true, {"lion"});
    auto dm = test::makeSharedTables();
    test::openSharedTables(*dm);
    // Set after the tables open. From here on, moving the lesson cursor repoints the word table.
    programValues().startupComplete = true;
    // Going to the first course puts the lessons on its first lesson. The expected name shows the
    // title's colon dropped from the file name.
    dm->lesson.courses()->first();
    EXPECT_EQ(dm->lesson.words()->tableName(), root() + "lessons/Animals/Farm Week 1.db");
    EXPECT_EQ(words(dm->lesson.words()), QStringList({"cow", "pig"}));
    dm->lesson.lessons()->next();
    EXPECT_EQ(words(dm->lesson.words()), QStringList({"lion"}));
    // Editing the lesson with the same file name changes nothing.
    dm->lesson.lessons()->edit();
    // Only a field other than the lesson's file name changes, so the word table stays on Zoo's
    // words.
    dm->lesson.lessons()->setString("Lesson_Dictator", "Merlin");
    EXPECT_EQ(words(dm->lesson.words()), QStringList({"lion"}));
    // A new lesson record without a file name leaves the word table alone.
    dm->lesson.lessons()->append();
    EXPECT_EQ(words(dm->lesson.words()), QStringList({"lion"}));
    // Cancelling the empty append returns the cursor, and no message was shown at any step.
    dm->lesson.lessons()->cancel();
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_P(SharedTablesStoresTest, MissingWordTableIsCreatedOnlyWhenTheUserAgrees)
{
    addLesson("Plants", "Trees", true, {"oak"});
    // Flowers gets no word table, so moving onto it finds the file missing.
    addLesson("Plants", "Flowers", false);
    auto dm = test::makeSharedTables();
    test::openSharedTables(*dm);
    programValues().startupComplete = true;
    dm->lesson.courses()->first(); // on Trees
    const QString flowers = root() + "lessons/Plants/Flowers.db";

    // The queued No declines. The word table keeps Trees' words, and no Flowers file is made.
    messages.answerNext(Answer::No);
    dm->lesson.lessons()->next(); // on Flowers: declined
    EXPECT_EQ(messages.texts(),
              QStringList({"The word file of this lesson, " + flowers + ", does not exist. Create it now?"}));
    EXPECT_EQ(words(dm->lesson.words()), QStringList({"oak"}));
    EXPECT_FALSE(tableExists(QString(), flowers));

    messages.clear();
    // Moving off and back onto Flowers asks once more. No answer is queued for this question, and
    // the test expects the file to be made and opened empty with the words definition.
    dm->lesson.lessons()->first();
    dm->lesson.lessons()->next(); // asked again: Yes
    EXPECT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(tableExists(QString(), flowers));
    EXPECT_EQ(dm->lesson.words()->tableName(), flowers);
    EXPECT_TRUE(dm->lesson.words()->isOpen());
    EXPECT_EQ(dm->lesson.words()->recordCount(), 0);
    EXPECT_EQ(dm->lesson.words()->definition().fields.size(), tables::words().fields.size());
}

TEST_F(SharedTablesTest, MissingCourseDirectoryAsksAgainOrIsCreatedSilently)
{
    // Space has neither a word table nor a course folder.
    addLesson("Space", "Planets", false);
    const QString dir_ = root() + "lessons/Space/";
    const QString file = dir_ + "Planets.db";
    {
        auto dm = test::makeSharedTables();
        test::openSharedTables(*dm);
        programValues().startupComplete = true;
        // Yes to making the word file, then No to making the course folder. The third text is a
        // notice, no folder is made, and the word table keeps QUESTION.DB.
        messages.answerNext(Answer::Yes);
        messages.answerNext(Answer::No);
        dm->lesson.courses()->first();
        EXPECT_EQ(messages.texts(),
                  QStringList({"The word file of this lesson, " + file + ", does not exist. Create it now?",
                               "The folder of this course, " + dir_ + ", does not exist. Create it now?",
                               "The lesson's word file cannot be made without its course folder. Choose the lesson again and "
                               "answer Yes to make both."}));
        EXPECT_FALSE(QDir(dir_).exists());
        EXPECT_EQ(dm->lesson.words()->tableName(), "QUESTION.DB");
    }
    messages.clear();
    // The flag is program-wide, so it is cleared before the second set of shared tables opens,
    // just as at program start.
    programValues().startupComplete = false;
    {
        auto dm = test::makeSharedTables();
        test::openSharedTables(*dm);
        programValues().startupComplete = true;
        // With silentCreation set, the folder and the word file are both made without any
        // question.
        programValues().silentCreation = true;
        dm->lesson.courses()->first();
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
        EXPECT_TRUE(QFile::exists(file)) << dm->lesson.words()->tableName().toStdString();
        EXPECT_TRUE(dm->lesson.words()->isOpen());
        // Cleared again, since the flag outlives this test.
        programValues().silentCreation = false;
    }
}

TEST_P(SharedTablesStoresTest, WordTableStaysWhileStartUpIsIncomplete)
{
    // With startupComplete left false, a lesson whose word table is missing raises no question,
    // and QUESTION.DB stays.
    addLesson("Animals", "Farm", false);
    auto dm = test::makeSharedTables();
    test::openSharedTables(*dm);
    dm->lesson.courses()->first();
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(dm->lesson.words()->tableName(), "QUESTION.DB");
}

TEST_P(SharedTablesStoresTest, ResultTableFollowsTheChosenStudent)
{
    addStudent("amy", "1.db");
    addStudent("ben", "2.db");
    addStudent("cal", ""); // no result file
    {
        // Only amy's result table exists beforehand; ben's is made when he is chosen.
        Table results;
        results.setTableName(dir.file("results/1.db"));
        results.createTable(tables::results());
    }
    auto dm = test::makeSharedTables();
    test::openSharedTables(*dm);
    EXPECT_FALSE(dm->student.answers()->isOpen()); // nothing before the first login
    programValues().startupComplete = true;

    // Locating a student on the student cursor is enough to repoint the answers table.
    ASSERT_TRUE(dm->student.student()->locate({"Login_Name"}, {"amy"}));
    EXPECT_EQ(dm->student.answers()->tableName(), root() + "results/1.db");
    EXPECT_TRUE(dm->student.answers()->isOpen());

    ASSERT_TRUE(dm->student.student()->locate({"Login_Name"}, {"ben"})); // created silently
    EXPECT_TRUE(tableExists(QString(), dir.file("results/2.db")));
    EXPECT_TRUE(dm->student.answers()->isOpen());
    EXPECT_EQ(dm->student.answers()->definition().fields.size(), tables::results().fields.size());

    // A student without a result file must never write into ben's file.
    ASSERT_TRUE(dm->student.student()->locate({"Login_Name"}, {"cal"}));
    // cal has no file name, so the answers table closes instead of staying on ben's file.
    EXPECT_FALSE(dm->student.answers()->isOpen());
    // Returning to ben reopens his file.
    ASSERT_TRUE(dm->student.student()->locate({"Login_Name"}, {"ben"}));
    EXPECT_TRUE(dm->student.answers()->isOpen());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_P(SharedTablesStoresTest, AStoredResultFileNameOutsideResultsOpensAndCreatesNothing)
{
    addStudent("amy", "1.db");
    // Stored names that climb out of results/ with ../ toward tables at the installation root.
    addStudent("eve", "../config.DB");
    addStudent("max", "../results.DB");
    {
        Table results;
        results.setTableName(dir.file("results/1.db"));
        results.createTable(tables::results());
    }
    auto dm = test::makeSharedTables();
    test::openSharedTables(*dm);
    programValues().startupComplete = true;
    for (const char *login : {"eve", "max"}) {
        SCOPED_TRACE(login);
        // Each round starts on amy with her file open, so a closed table afterwards shows the bad
        // name was refused and the table was not left on amy's file.
        ASSERT_TRUE(dm->student.student()->locate({"Login_Name"}, {"amy"}));
        EXPECT_TRUE(dm->student.answers()->isOpen());
        ASSERT_TRUE(dm->student.student()->locate({"Login_Name"}, {QString::fromLatin1(login)}));
        EXPECT_FALSE(dm->student.answers()->isOpen()) << "no answers go into amy's file or outside results/";
    }
    // max's name did not cause results.DB to be made at the root.
    EXPECT_FALSE(tableExists(QString(), dir.file("results.DB")));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(SharedTablesTest, MissingResultsDirectoryIsAnErrorAndTheTableStaysClosed)
{
    addStudent("amy", "1.db");
    // The whole results folder is removed, files and all.
    QDir(dir.file("results")).removeRecursively();
    auto dm = test::makeSharedTables();
    test::openSharedTables(*dm);
    programValues().startupComplete = true;
    // Moving to the first student, amy, tries her result file and throws because its folder is
    // missing.
    EXPECT_THROW(dm->student.student()->first(), Error);
    EXPECT_FALSE(dm->student.answers()->isOpen());
    EXPECT_FALSE(QDir(dir.file("results")).exists()); // never created by the program
}

TEST_P(SharedTablesStoresTest, FieldSettingsOfTheModuleRefuseBadValues)
{
    auto dm = test::makeSharedTables();
    test::openSharedTables(*dm);
    // Each value breaks a rule the shared tables set on that field. The table test of picture
    // masks shows the same date text, 2015-03-07, refused by a date pattern.
    struct Case {
        Table *table;
        const char *field;
        const char *value;
    } cases[] = {{dm->accounts.students(), "SS_Number", "12345"},
                 {dm->accounts.students(), "Birth_Date", "2015-03-07"},
                 {dm->accounts.teachers(), "SS_Number", "1234-5-6789"},
                 {dm->lesson.courses(), "Course_Author_Date", "March 2026"}};
    for (const Case &c : cases) {
        c.table->append();
        c.table->setString(c.field, c.value);
        EXPECT_THROW(c.table->post(), Error) << c.field;
        // Cancel drops the refused insert, so the next case starts from a fresh append.
        c.table->cancel();
    }
}

TEST_F(SharedTablesTest, StoredNamesLeadingOutOfLessonsOpenAndCreateNoWordTable)
{
    // A good course whose lesson has a word table, used as the starting point of each round.
    addLesson("Animals", "Farm", true, {"cow"});
    struct Case {
        QString coursePath;
        QString lessonFname;
    } cases[] = {
        {"..", "Students.DB"},
        {"", "../Students.DB"},
        {"Animals/../..", "config.DB"},
        {".hidden", "Farm.db"},
        {"/tmp", "Farm.db"},
    };
    {
        // The bad records are written straight into the files, bypassing the shared tables.
        Table c, l;
        c.setTableName(dir.file("Courses.DB"));
        l.setTableName(dir.file("LESSONS.DB"));
        c.open();
        l.open();
        int n = 0;
        for (const Case &k : cases) {
            c.append();
            // Names run Bad 0 to Bad 4, so the loop below can locate each case by its index.
            c.setString("Course_Name", QString("Bad %1").arg(n++));
            c.setString("Course_Path", k.coursePath);
            c.post();
            l.append();
            l.setFloat("Course_Number", c.asFloat("Course_Number"));
            l.setString("Lesson_Title", "Lesson");
            l.setString("Lesson_Fname", k.lessonFname);
            l.post();
        }
    }
    // Lists every entry under the test directory recursively, hidden ones included, and sorts them
    // so two listings compare equal whatever order the directory gives.
    const auto listing = [this] {
        QStringList files;
        for (QDirIterator it(dir.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
             it.hasNext();)
            files << it.next();
        files.sort();
        return files;
    };
    const QStringList before = listing();

    auto dm = test::makeSharedTables();
    test::openSharedTables(*dm);
    programValues().startupComplete = true;
    programValues().silentCreation = true; // nothing would even be asked
    for (int n = 0; n < int(std::size(cases)); ++n) {
        // Each round first puts the word table on cow's file. A closed word table with an empty
        // name afterwards then shows that the bad names were refused, and that the table was not
        // just left alone.
        ASSERT_TRUE(dm->lesson.courses()->locate({"Course_Name"}, {"Animals"}));
        EXPECT_EQ(words(dm->lesson.words()), QStringList({"cow"}));
        ASSERT_TRUE(dm->lesson.courses()->locate({"Course_Name"}, {QString("Bad %1").arg(n)}));
        EXPECT_FALSE(dm->lesson.words()->isOpen()) << cases[n].coursePath.toStdString();
        EXPECT_EQ(dm->lesson.words()->tableName(), "") << cases[n].coursePath.toStdString();
    }
    programValues().silentCreation = false;
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
    // Nothing was created or removed anywhere under the directory.
    EXPECT_EQ(listing(), before);
}

TEST_F(SharedTablesTest, EachTableIsOneFileWhateverSpellingsLieBesideIt)
{
    // Tables the module opens twice, beside a second file whose name differs
    // only in letter case.
    struct Case {
        SharedTable first;
        SharedTable second;
        const char *file;
        const char *otherSpelling;
    } cases[] = {
        {SharedTable::Lessons, SharedTable::LessonLookup, "LESSONS.DB", "Lessons.DB"},
        {SharedTable::Courses, SharedTable::CourseLookup, "Courses.DB", "COURSES.DB"},
        {SharedTable::Students, SharedTable::LoginStudent, "Students.DB", "students.db"},
        {SharedTable::Teachers, SharedTable::LoginTeacher, "TEACHER.DB", "Teacher.DB"},
    };
    // Copies with another letter case are made before the tables open. On a case-sensitive file
    // system each copy is a second file.
    for (const Case &c : cases)
        ASSERT_TRUE(QFile::copy(dir.file(c.file), dir.file(c.otherSpelling))) << c.otherSpelling;
    auto dm = test::makeSharedTables();
    test::openSharedTables(*dm);
    for (const Case &c : cases) {
        EXPECT_TRUE(dm->registry.table(c.first)->isOpen()) << c.otherSpelling;
        // Both shared tables over one file give the same path, whichever spelling lies beside it.
        EXPECT_EQ(dm->registry.table(c.first)->filePath(), dm->registry.table(c.second)->filePath()) << c.otherSpelling;
    }
}

} // namespace
