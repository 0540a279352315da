/*
 * Checks TDataModule1. DataModule1Create opens the program's installation tables and reports each
 * one that fails. Once programValues().startupComplete is set, the module points its word table at
 * the current lesson's file and its results table at the chosen student's file. Each check builds
 * installation tables in a temporary directory and adds courses, lessons and students through
 * plain Table cursors. It then moves the module's cursors and checks table names, open state,
 * files on disk, and the messages captured by ScriptedMessages, which also supplies scripted
 * answers to questions. programValues is shared global state, so some checks set startupComplete
 * and silentCreation and reset them afterwards.
 */
#include "data/datamodule.h"
#include "data/naming.h"
#include "data/programvalues.h"
#include "data/table.h"
#include "data/tablefile.h"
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

class DataModuleTest : public ::testing::Test {
protected:
    // Runs before each check, so each one starts from freshly made installation tables in its own
    // directory.
    void SetUp() override { test::makeInstallationTables(dir.path()); }

    // Word-table and result-table paths are expected under this root directory, taken from
    // programValues.
    QString root() const { return programValues().rootDirectory; }

    // A course with one lesson; its word table is made unless told not to.
    void addLesson(const QString &course, const QString &title, bool makeWordTable, const QStringList &words = {})
    {
        Table c;
        c.setTableName(dir.file("Courses.DB"));
        c.open();
        // The course is reused if it already exists by name, so several lessons can share one
        // course and its Course_Path.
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
        // The course number comes from c after the locate or the post, linking the lesson to that
        // course.
        l.setFloat("Course_Number", c.asFloat("Course_Number"));
        l.setString("Lesson_Title", title);
        l.setString("Lesson_Fname", naming::lessonFnameFor(title));
        l.post();
        // Without a word table, the lesson names a file that does not exist, which the
        // missing-file checks rely on.
        if (!makeWordTable)
            return;
        // For example, "Farm: Week 1" in Animals leads to root + "lessons/Animals/Farm Week 1.db",
        // as a later check asserts.
        const QString file = naming::wordTableFile(root(), c.asString("Course_Path"), l.asString("Lesson_Fname"));
        // The course directory is made before the word table file is created in it.
        QDir().mkpath(QFileInfo(file).path());
        createTableFile(file, tables::words());
        Table w;
        w.setTableName(file);
        w.open();
        for (const QString &word : words) {
            w.append();
            w.setString("Word", word);
            w.post();
        }
    }

    void addStudent(const QString &login, const QString &resultFname)
    {
        Table s;
        s.setTableName(dir.file("Students.DB"));
        s.open();
        s.append();
        s.setString("Login_Name", login);
        // The result file name is used by the module under results/, as the results checks show.
        s.setString("Result_Fname", resultFname);
        s.post();
    }

    // Walks from first to eof, so it moves the given cursor.
    QStringList words(Table *t)
    {
        QStringList out;
        for (t->first(); !t->eof(); t->next())
            out << t->asString("Word");
        return out;
    }

    test::TempDir dir;
    // Captures each message the module shows and supplies the answers queued with answerNext.
    test::ScriptedMessages messages;
};

TEST_F(DataModuleTest, FreshTablesOpenWithoutAnyMessageAndNothingIsRepointed)
{
    addLesson("Animals", "Farm", true, {"cow"});
    TDataModule1 dm;
    dm.DataModule1Create();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
    // Every Table child is open except the results table and the net lesson table.
    for (Table *t : dm.findChildren<Table *>())
        if (t != dm.wwResultsTable && t != dm.wwNetLessonTable) {
            EXPECT_TRUE(t->isOpen()) << t->objectName().toStdString();
        }
    EXPECT_FALSE(dm.wwResultsTable->isOpen());
    // With the start-up flag clear, the word table keeps its default name.
    EXPECT_EQ(dm.wwQuestionsTable->tableName(), "QUESTION.DB"); // start-up flag clear
    EXPECT_EQ(dm.wwResultsTable->tableName(), "results.DB");

    dm.closeAll();
    // closeAll closes these tables.
    for (Table *t : {dm.wwCourseMasterTable, dm.wwQuestionsTable, dm.wwConfigTable, dm.wwTestRsltTable})
        EXPECT_FALSE(t->isOpen());
    EXPECT_TRUE(dm.wwThatsCorrectTable->isOpen()); // closes with the process
}

TEST_F(DataModuleTest, TablesThatCannotOpenAreReportedInOrderAndStayClosed)
{
    // Removes two tables and turns correct.db into a file that is not a table, so four opens fail.
    QFile::remove(dir.file("grades.db"));
    QFile::remove(dir.file("Courses.DB"));
    QFile bad(dir.file("correct.db"));
    bad.open(QIODevice::WriteOnly | QIODevice::Truncate);
    bad.write("not a table");
    bad.close();

    TDataModule1 dm;
    dm.DataModule1Create();
    const QStringList texts = messages.texts();
    // Courses.DB is reported twice, for Courses and for Course Lookup, which makes four messages.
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
    // The entries of expected are in the order the messages were shown.
    for (int i = 0; i < 4; ++i) {
        const QString head = QStringLiteral("Unable to open %1 table\n\n").arg(expected[i].name);
        EXPECT_TRUE(texts[i].startsWith(head)) << texts[i].toStdString();
        EXPECT_TRUE(texts[i].contains(dir.file(expected[i].file))) << texts[i].toStdString();
        EXPECT_TRUE(texts[i].contains(expected[i].reason)) << texts[i].toStdString();
    }
    // The second message is shown with the error icon.
    EXPECT_EQ(messages.shown()[1].icon, Messages::Icon::Error);
    // A table that failed stays closed while the others open normally.
    EXPECT_FALSE(dm.wwGradesTable->isOpen());
    EXPECT_TRUE(dm.wwStudentsTable->isOpen());
}

TEST_F(DataModuleTest, MissingWordOrSettingsTableIsFatal)
{
    for (const char *file : {"QUESTION.DB", "config.DB"}) {
        // Each file is removed in its own fresh directory, so only one table is missing at a time.
        test::TempDir other;
        test::makeInstallationTables(other.path());
        QFile::remove(other.file(file));
        TDataModule1 dm;
        // These two tables are fatal: creation throws instead of only showing a message.
        EXPECT_THROW(dm.DataModule1Create(), Error) << file;
    }
}

TEST_F(DataModuleTest, WordTableFollowsTheCurrentLessonOnceStartUpIsComplete)
{
    addLesson("Animals", "Farm: Week 1", true, {"cow", "pig"});
    addLesson("Animals", "Zoo", true, {"lion"});
    TDataModule1 dm;
    dm.DataModule1Create();
    // The flag is set after creation, and the word table follows lessons only from then on.
    programValues().startupComplete = true;
    // Moving the course master to its first course brings the detail cursor to Farm, which
    // repoints the word table.
    dm.wwCourseMasterTable->first();
    EXPECT_EQ(dm.wwQuestionsTable->tableName(), root() + "lessons/Animals/Farm Week 1.db");
    EXPECT_EQ(words(dm.wwQuestionsTable), QStringList({"cow", "pig"}));
    dm.wwCourseDetailTable->next();
    EXPECT_EQ(words(dm.wwQuestionsTable), QStringList({"lion"}));
    // Editing the lesson with the same file name changes nothing.
    dm.wwCourseDetailTable->edit();
    dm.wwCourseDetailTable->setString("Lesson_Dictator", "Merlin");
    EXPECT_EQ(words(dm.wwQuestionsTable), QStringList({"lion"}));
    // A new lesson record without a file name leaves the word table alone.
    dm.wwCourseDetailTable->append();
    EXPECT_EQ(words(dm.wwQuestionsTable), QStringList({"lion"}));
    dm.wwCourseDetailTable->cancel();
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(DataModuleTest, MissingWordTableIsCreatedOnlyWhenTheUserAgrees)
{
    addLesson("Plants", "Trees", true, {"oak"});
    addLesson("Plants", "Flowers", false);
    TDataModule1 dm;
    dm.DataModule1Create();
    programValues().startupComplete = true;
    dm.wwCourseMasterTable->first(); // on Trees
    const QString flowers = root() + "lessons/Plants/Flowers.db";

    // The answer is queued before the move that asks the question.
    messages.answerNext(Answer::No);
    dm.wwCourseDetailTable->next(); // on Flowers: declined
    EXPECT_EQ(messages.texts(),
              QStringList({"DataSource2Change - File Error: " + flowers + " does not exist. Create it now?"}));
    EXPECT_EQ(words(dm.wwQuestionsTable), QStringList({"oak"}));
    EXPECT_FALSE(QFile::exists(flowers));

    messages.clear();
    // Moving away and back asks again, so a declined answer is not remembered.
    dm.wwCourseDetailTable->first();
    dm.wwCourseDetailTable->next(); // asked again: Yes
    EXPECT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(QFile::exists(flowers));
    EXPECT_EQ(dm.wwQuestionsTable->tableName(), flowers);
    EXPECT_TRUE(dm.wwQuestionsTable->isOpen());
    // The newly created table is empty and has exactly the fields of the words definition.
    EXPECT_EQ(dm.wwQuestionsTable->recordCount(), 0);
    EXPECT_EQ(dm.wwQuestionsTable->definition().fields.size(), tables::words().fields.size());
}

TEST_F(DataModuleTest, MissingCourseDirectoryAsksAgainOrIsCreatedSilently)
{
    addLesson("Space", "Planets", false);
    const QString dir_ = root() + "lessons/Space/";
    const QString file = dir_ + "Planets.db";
    {
        TDataModule1 dm;
        dm.DataModule1Create();
        programValues().startupComplete = true;
        // Yes creates the file and No refuses the directory. That produces the third message, and
        // nothing is created.
        messages.answerNext(Answer::Yes);
        messages.answerNext(Answer::No);
        dm.wwCourseMasterTable->first();
        EXPECT_EQ(messages.texts(),
                  QStringList({"DataSource2Change - File Error: " + file + " does not exist. Create it now?",
                               "DataSource2Change - Directory Error: " + dir_ + " does not exist. Create it now?",
                               "DataSource2Change - Files cannot be created without directories."}));
        EXPECT_FALSE(QDir(dir_).exists());
        // The word table keeps its default name.
        EXPECT_EQ(dm.wwQuestionsTable->tableName(), "QUESTION.DB");
    }
    messages.clear();
    // The flag is cleared again so the second module's creation runs as the first one did.
    programValues().startupComplete = false;
    {
        TDataModule1 dm;
        dm.DataModule1Create();
        programValues().startupComplete = true;
        // silentCreation makes both the directory and the file without asking anything.
        programValues().silentCreation = true;
        dm.wwCourseMasterTable->first();
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
        EXPECT_TRUE(QFile::exists(file)) << dm.wwQuestionsTable->tableName().toStdString();
        EXPECT_TRUE(dm.wwQuestionsTable->isOpen());
        // Reset so that later checks do not inherit silent creation.
        programValues().silentCreation = false;
    }
}

TEST_F(DataModuleTest, WordTableStaysWhileStartUpIsIncomplete)
{
    addLesson("Animals", "Farm", false);
    TDataModule1 dm;
    dm.DataModule1Create();
    dm.wwCourseMasterTable->first();
    EXPECT_TRUE(messages.texts().isEmpty());
    // While start-up is incomplete the word table is not repointed, and no question is asked for
    // the missing file.
    EXPECT_EQ(dm.wwQuestionsTable->tableName(), "QUESTION.DB");
}

TEST_F(DataModuleTest, ResultTableFollowsTheChosenStudent)
{
    addStudent("amy", "1.db");
    addStudent("ben", "2.db");
    // cal has an empty result file name.
    addStudent("cal", ""); // no result file
    // Only 1.db exists; ben's 2.db is created when ben is chosen.
    createTableFile(dir.file("results/1.db"), tables::results());
    TDataModule1 dm;
    dm.DataModule1Create();
    EXPECT_FALSE(dm.wwResultsTable->isOpen()); // nothing before the first login
    programValues().startupComplete = true;

    // Locating a student on the lookup cursor repoints the results table.
    ASSERT_TRUE(dm.wwStuLookUpTable->locate({"Login_Name"}, {"amy"}));
    EXPECT_EQ(dm.wwResultsTable->tableName(), root() + "results/1.db");
    EXPECT_TRUE(dm.wwResultsTable->isOpen());

    ASSERT_TRUE(dm.wwStuLookUpTable->locate({"Login_Name"}, {"ben"})); // created silently
    EXPECT_TRUE(QFile::exists(dir.file("results/2.db")));
    EXPECT_TRUE(dm.wwResultsTable->isOpen());
    EXPECT_EQ(dm.wwResultsTable->definition().fields.size(), tables::results().fields.size());

    // A student without a result file must never write into ben's file.
    ASSERT_TRUE(dm.wwStuLookUpTable->locate({"Login_Name"}, {"cal"}));
    // The results table is closed rather than left pointing at ben's file.
    EXPECT_FALSE(dm.wwResultsTable->isOpen());
    ASSERT_TRUE(dm.wwStuLookUpTable->locate({"Login_Name"}, {"ben"}));
    EXPECT_TRUE(dm.wwResultsTable->isOpen());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(DataModuleTest, AStoredResultFileNameOutsideResultsOpensAndCreatesNothing)
{
    addStudent("amy", "1.db");
    // Both names lead out of results/: one to an existing table, one to a file that does not
    // exist.
    addStudent("eve", "../config.DB");
    addStudent("max", "../results.DB");
    createTableFile(dir.file("results/1.db"), tables::results());
    TDataModule1 dm;
    dm.DataModule1Create();
    programValues().startupComplete = true;
    for (const char *login : {"eve", "max"}) {
        SCOPED_TRACE(login);
        // amy is chosen first in each round, so the table is open and the bad name is seen to
        // close it.
        ASSERT_TRUE(dm.wwStuLookUpTable->locate({"Login_Name"}, {"amy"}));
        EXPECT_TRUE(dm.wwResultsTable->isOpen());
        ASSERT_TRUE(dm.wwStuLookUpTable->locate({"Login_Name"}, {QString::fromLatin1(login)}));
        EXPECT_FALSE(dm.wwResultsTable->isOpen()) << "no answers go into amy's file or outside results/";
    }
    // max's name did not cause results.DB to be created.
    EXPECT_FALSE(QFile::exists(dir.file("results.DB")));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(DataModuleTest, MissingResultsDirectoryIsAnErrorAndTheTableStaysClosed)
{
    addStudent("amy", "1.db");
    // Without a results directory, choosing a student fails.
    QDir(dir.file("results")).removeRecursively();
    TDataModule1 dm;
    dm.DataModule1Create();
    programValues().startupComplete = true;
    // The move throws, and the module does not create the directory.
    EXPECT_THROW(dm.wwStuLookUpTable->first(), Error);
    EXPECT_FALSE(dm.wwResultsTable->isOpen());
    EXPECT_FALSE(QDir(dir.file("results")).exists()); // never created by the program
}

TEST_F(DataModuleTest, FieldSettingsOfTheModuleRefuseBadValues)
{
    TDataModule1 dm;
    dm.DataModule1Create();
    struct Case {
        Table *table;
        const char *field;
        const char *value;
    } cases[] = {{dm.wwStudentsTable, "SS_Number", "12345"},
                 {dm.wwStudentsTable, "Birth_Date", "2015-03-07"},
                 {dm.wwTeacherTable, "SS_Number", "1234-5-6789"},
                 {dm.wwCourseMasterTable, "Course_Author_Date", "March 2026"}};
    // Each value breaks the module's settings for its field, so post throws. cancel then leaves
    // the cursor ready for the next case.
    for (const Case &c : cases) {
        c.table->append();
        c.table->setString(c.field, c.value);
        EXPECT_THROW(c.table->post(), Error) << c.field;
        c.table->cancel();
    }
}

TEST_F(DataModuleTest, StoredNamesLeadingOutOfLessonsOpenAndCreateNoWordTable)
{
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
        // The bad records are written with plain cursors because addLesson would build their
        // files.
        Table c, l;
        c.setTableName(dir.file("Courses.DB"));
        l.setTableName(dir.file("LESSONS.DB"));
        c.open();
        l.open();
        int n = 0;
        for (const Case &k : cases) {
            c.append();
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
    // Lists every entry under dir, hidden ones and subdirectories included, in sorted order, so it
    // shows that nothing was created anywhere.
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

    TDataModule1 dm;
    dm.DataModule1Create();
    programValues().startupComplete = true;
    programValues().silentCreation = true; // nothing would even be asked
    for (int n = 0; n < int(std::size(cases)); ++n) {
        // Returning to Animals each round opens the word table on Farm before the bad course is
        // chosen.
        ASSERT_TRUE(dm.wwCourseMasterTable->locate({"Course_Name"}, {"Animals"}));
        EXPECT_EQ(words(dm.wwQuestionsTable), QStringList({"cow"}));
        ASSERT_TRUE(dm.wwCourseMasterTable->locate({"Course_Name"}, {QString("Bad %1").arg(n)}));
        EXPECT_FALSE(dm.wwQuestionsTable->isOpen()) << cases[n].coursePath.toStdString();
        // A bad stored name closes the word table and clears its name instead of leaving the
        // previous file open.
        EXPECT_EQ(dm.wwQuestionsTable->tableName(), "") << cases[n].coursePath.toStdString();
    }
    programValues().silentCreation = false;
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
    EXPECT_EQ(listing(), before);
}

TEST_F(DataModuleTest, EachTableIsOneFileWhateverSpellingsLieBesideIt)
{
    // Tables the module opens twice, beside a second file whose name differs
    // only in letter case.
    struct Case {
        // Member pointers let each case name the module's two cursors over the same table.
        Table *TDataModule1::*first;
        Table *TDataModule1::*second;
        const char *file;
        const char *otherSpelling;
    } cases[] = {
        {&TDataModule1::wwCourseDetailTable, &TDataModule1::wwCDLookupTable, "LESSONS.DB", "Lessons.DB"},
        {&TDataModule1::wwCourseMasterTable, &TDataModule1::wwCMLookupTable, "Courses.DB", "COURSES.DB"},
        {&TDataModule1::wwStudentsTable, &TDataModule1::wwStuLookUpTable, "Students.DB", "students.db"},
        {&TDataModule1::wwTeacherTable, &TDataModule1::wwTchrLookUpTable, "TEACHER.DB", "Teacher.DB"},
    };
    // Copies each table under a spelling that differs only in letter case.
    for (const Case &c : cases)
        ASSERT_TRUE(QFile::copy(dir.file(c.file), dir.file(c.otherSpelling))) << c.otherSpelling;
    TDataModule1 dm;
    dm.DataModule1Create();
    for (const Case &c : cases) {
        EXPECT_TRUE((dm.*c.first)->isOpen()) << c.otherSpelling;
        // Both cursors resolve to the same file path, whatever other spelling lies beside it.
        EXPECT_EQ((dm.*c.first)->filePath(), (dm.*c.second)->filePath()) << c.otherSpelling;
    }
}

} // namespace
