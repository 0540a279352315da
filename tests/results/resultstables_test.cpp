// The results data module on a temporary installation: the filter texts,
// the word results following the chosen student (and the question about a
// missing file), opening and closing, and cursors independent of the
// central data module's.
#include "results/resultstables.h"

#include "data/sharedtables.h"
#include "ui/messageconfirmations.h"
#include "results/resultfilters.h"
#include "resultsfixture.h"
#include "support/qstringprinter.h"

#include <QFileInfo>

using namespace vordana;
using results::ResultFilters;
using results::ResultsTables;

namespace {

// The exact text of the question asked when a student's result file does not exist, built around
// the full file path so tests can compare it whole.
QString fileQuestion(const QString &file)
{
    return QStringLiteral("The word results file ") + file +
           QStringLiteral(" of this student does not exist. Click Yes to create it now, or No to see no word "
                          "results for this student.");
}

// The word-results filter names only the lesson, while the lesson-results filter joins lesson and
// student with AND. With no student both stay empty even when a lesson is chosen, and lesson
// number 0 drops the word filter but keeps it in the lesson filter.
TEST(ResultFilterTexts, FollowTheChoiceOfStudentAndLesson)
{
    struct Case {
        const char *what;
        bool student, lesson;
        qint64 studentNumber, lessonNumber;
        // Default-constructed filters stand for no filtering at all, as in the no-student case.
        ResultFilters expected;
    };
    const Case cases[] = {
        {"student only", true, false, 7, 12, {QString(), QStringLiteral("Student_Number = '7'")}},
        {"student, course and lesson",
         true,
         true,
         7,
         12,
         {QStringLiteral("Lesson_Number = '12'"), QStringLiteral("Lesson_Number = '12' AND Student_Number = '7'")}},
        {"lesson number 0 leaves the words whole",
         true,
         true,
         7,
         0,
         {QString(), QStringLiteral("Lesson_Number = '0' AND Student_Number = '7'")}},
        {"no student: nothing filtered", false, true, 7, 12, {}},
        {"large numbers as plain digits",
         true,
         true,
         1234567,
         7654321,
         {QStringLiteral("Lesson_Number = '7654321'"),
          QStringLiteral("Lesson_Number = '7654321' AND Student_Number = '1234567'")}},
    };
    for (const Case &c : cases) {
        // Labels any failure below with the case's name, because the loop otherwise gives every
        // case the same location.
        SCOPED_TRACE(c.what);
        const ResultFilters f = results::resultFilters(c.student, c.lesson, c.studentNumber, c.lessonNumber);
        EXPECT_EQ(f.wordResults, c.expected.wordResults);
        EXPECT_EQ(f.lessonResults, c.expected.lessonResults);
    }
}

// Sets startupComplete only after the base constructor has built the tables; the base destructor
// puts it back.
class ResultsModuleTest : public test::ResultsFixture {
protected:
    explicit ResultsModuleTest(test::Store store = test::Store::Files) : ResultsFixture(store)
    {
        programValues().startupComplete = true;
    }

    // Runs before the members are destroyed, so the module's cursors are closed while the
    // temporary installation still exists.
    void TearDown() override { module.closeAll(); }

    bool moveStudentTo(const QString &login)
    {
        // Moves the module's own students cursor, which is what the word results follow; locate
        // returns false when no such login exists.
        return module.students()->locate({field::Login_Name}, {login});
    }

    // The words shown; none while the word results are closed.
    QStringList words()
    {
        // Checks isOpen first because reading a closed cursor is not meaningful here, and callers
        // compare against an empty list in that case.
        return module.wordResults()->isOpen() ? column(*module.wordResults(), field::Word) : QStringList();
    }

    ResultsTables module;
};

TEST_F(ResultsModuleTest, WordResultsFollowTheCurrentStudent)
{
    const qint64 amy = addStudent(QStringLiteral("amy"));
    const qint64 bob = addStudent(QStringLiteral("bob"));
    addWords(amy, {{.word = QStringLiteral("cat")}});
    addWords(bob, {{.word = QStringLiteral("dog")}, {.word = QStringLiteral("owl")}});

    module.openAll();
    EXPECT_EQ(words(), QStringList{QStringLiteral("cat")}) << "opening makes the first student current";
    ASSERT_TRUE(moveStudentTo(QStringLiteral("bob")));
    EXPECT_EQ(words(), (QStringList{QStringLiteral("dog"), QStringLiteral("owl")}));
    // bob was added second, so his number is 2 and his result file is 2.db.
    EXPECT_EQ(QFileInfo(module.wordResults()->filePath()).fileName(), QStringLiteral("2.db"));
    EXPECT_TRUE(messages.shown().isEmpty());
}

class ResultsOnServerTest : public ResultsModuleTest {
protected:
    // Same module tests against the server store, where result tables exist without a file on
    // disk.
    ResultsOnServerTest() : ResultsModuleTest(test::Store::Postgres) {}
};

// The result tables on the server exist without a file: they open without
// the question about a missing file, and keep their words.
TEST_F(ResultsOnServerTest, PostgresWordResultsFollowTheStudentWithoutAsking)
{
    const qint64 amy = addStudent(QStringLiteral("amy"));
    const qint64 bob = addStudent(QStringLiteral("bob"));
    addWords(amy, {{.word = QStringLiteral("cat")}});
    addWords(bob, {{.word = QStringLiteral("dog")}});
    module.openAll();
    EXPECT_EQ(words(), QStringList{QStringLiteral("cat")});
    ASSERT_TRUE(moveStudentTo(QStringLiteral("bob")));
    EXPECT_EQ(words(), QStringList{QStringLiteral("dog")});
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('|').toStdString();
}

TEST_F(ResultsModuleTest, NothingIsRepointedBeforeStartUpIsComplete)
{
    addStudent(QStringLiteral("amy"));
    // Reset after the constructor set it to true, so openAll runs as if start-up were still in
    // progress.
    programValues().startupComplete = false;
    module.openAll();
    EXPECT_FALSE(module.wordResults()->isOpen());
    // The cursor keeps its default name, showing it was never pointed at amy's file.
    EXPECT_EQ(module.wordResults()->tableName(), QStringLiteral("results.DB"));
}

// Opening with a first student whose file is missing asks at once.
TEST_F(ResultsModuleTest, AMissingFileIsCreatedOnYes)
{
    const qint64 amy = addStudent(QStringLiteral("amy"), false);
    // The answer must be scripted before openAll, because the question is asked while opening
    // makes amy current.
    messages.answerNext(Messages::Answer::Yes);
    module.openAll();

    ASSERT_EQ(messages.shown().size(), 1);
    const auto &asked = messages.shown().first();
    EXPECT_EQ(asked.icon, Messages::Icon::Error);
    EXPECT_EQ(asked.buttons, Messages::Buttons::YesNo);
    // The question names the file by the installation's root directory; amy is the first student,
    // so her file is 1.db.
    EXPECT_EQ(asked.text, fileQuestion(programValues().rootDirectory + QStringLiteral("results/1.db")));
    EXPECT_TRUE(QFileInfo::exists(resultFile(amy)));
    EXPECT_TRUE(module.wordResults()->isOpen());
    EXPECT_TRUE(words().isEmpty());
}

// Answering No, or a student without a result file, shows no words at all:
// never the words of the student chosen before under this student's name.
TEST_F(ResultsModuleTest, AStudentWithoutAFileShowsNoWords)
{
    // amy has words, bob has a name but no file, cy has an empty file name and dan's file name
    // points outside the results directory.
    const qint64 amy = addStudent(QStringLiteral("amy"));
    addWords(amy, {{.word = QStringLiteral("cat")}});
    const qint64 bob = addStudent(QStringLiteral("bob"), false);
    addStudent(QStringLiteral("cy"));
    setResultFname(QStringLiteral("cy"), QString());
    addStudent(QStringLiteral("dan"));
    setResultFname(QStringLiteral("dan"), QStringLiteral("../config.DB"));
    module.openAll();
    ASSERT_EQ(words(), QStringList{QStringLiteral("cat")});

    // Scripted before moving to bob, whose file does not exist, so the single question gets No and
    // nothing is created.
    messages.answerNext(Messages::Answer::No);
    ASSERT_TRUE(moveStudentTo(QStringLiteral("bob")));
    EXPECT_EQ(messages.texts().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(resultFile(bob)));
    EXPECT_TRUE(words().isEmpty());

    // Moving to amy after cy and dan checks that her words come back, while cy and dan show
    // nothing and ask nothing.
    for (const char *login : {"amy", "cy", "amy", "dan"}) {
        messages.clear();
        ASSERT_TRUE(moveStudentTo(QString::fromLatin1(login)));
        EXPECT_TRUE(messages.shown().isEmpty()) << login;
        EXPECT_EQ(words().isEmpty(), login != std::string("amy")) << login;
    }
    // After the move to dan the cursor is back at its default name, not at the file dan's entry
    // points to.
    EXPECT_EQ(module.wordResults()->tableName(), QStringLiteral("results.DB"));
}

TEST_F(ResultsModuleTest, FiltersNarrowTheRowsAndClosingRemovesThem)
{
    const qint64 amy = addStudent(QStringLiteral("amy"));
    const qint64 bob = addStudent(QStringLiteral("bob"));
    const qint64 grade3 = addCourse(QStringLiteral("Grade 3"));
    const qint64 week1 = addLesson(grade3, QStringLiteral("Week 1"));
    const qint64 week2 = addLesson(grade3, QStringLiteral("Week 2"));
    // week1 and week2 are the first two lessons, so amy's two words fall into different lessons.
    addWords(amy, {{.word = QStringLiteral("cat"), .lesson = double(week1)},
                   {.word = QStringLiteral("owl"), .lesson = double(week2)}});
    addSessions({{.student = double(amy), .course = double(grade3), .lesson = double(week1), .description = "a1"},
                 {.student = double(bob), .course = double(grade3), .lesson = double(week1), .description = "b1"},
                 {.student = double(amy), .course = double(grade3), .lesson = double(week2), .description = "a2"}});
    module.openAll();
    data::Table &sessions = *module.lessonResults();

    // applyFilters takes whether a student and whether a lesson is chosen; with only a student
    // both of amy's sessions and all her words show.
    module.applyFilters(true, false);
    EXPECT_EQ(column(sessions, field::Description), (QStringList{QStringLiteral("a1"), QStringLiteral("a2")}));
    EXPECT_EQ(words(), (QStringList{QStringLiteral("cat"), QStringLiteral("owl")}));

    // The lesson used by the filter is whichever record the module's lessons cursor is on.
    ASSERT_TRUE(module.lessons()->locate({field::Lesson_Title}, {QStringLiteral("Week 2")}));
    module.applyFilters(true, true);
    EXPECT_EQ(column(sessions, field::Description), QStringList{QStringLiteral("a2")});
    EXPECT_EQ(words(), QStringList{QStringLiteral("owl")});

    // Without a student nothing is filtered even with a lesson chosen, so all three sessions
    // including bob's come back.
    module.applyFilters(false, true);
    EXPECT_EQ(column(sessions, field::Description).size(), 3);
    EXPECT_FALSE(sessions.filtered());

    // Filters are set again first so that closeAll is seen clearing a filter that is in force.
    module.applyFilters(true, true);
    module.closeAll();
    for (data::Table *t : {module.wordResults(), module.lessonResults()}) {
        EXPECT_FALSE(t->isOpen());
        EXPECT_FALSE(t->filtered());
        EXPECT_TRUE(t->filter().isEmpty());
    }
}

TEST_F(ResultsModuleTest, BrowsingLeavesTheCentralDataModuleWhereItWas)
{
    addStudent(QStringLiteral("amy"));
    addStudent(QStringLiteral("bob"));
    const qint64 a = addCourse(QStringLiteral("A course"));
    addLesson(a, QStringLiteral("first"));
    const qint64 b = addCourse(QStringLiteral("B course"));
    addLesson(b, QStringLiteral("second"));
    // A second, independent set of cursors over the same files, placed on records the module will
    // not choose.
    data::SharedTables central(ui::messageConfirmations());
    test::openSharedTables(central);
    ASSERT_TRUE(central.accounts.students()->locate({field::Login_Name}, {QStringLiteral("bob")}));
    ASSERT_TRUE(central.lesson.courses()->locate({field::Course_Name}, {QStringLiteral("A course")}));

    module.openAll();
    ASSERT_TRUE(moveStudentTo(QStringLiteral("amy")));
    // The module's courses cursor moves to a different course than the central one stands on.
    ASSERT_TRUE(module.courses()->locate({field::Course_Name}, {QStringLiteral("B course")}));
    module.applyFilters(true, true);
    module.closeAll();

    EXPECT_EQ(central.accounts.students()->asString(field::Login_Name), QStringLiteral("bob"));
    EXPECT_EQ(central.lesson.courses()->asString(field::Course_Name), QStringLiteral("A course"));
    // The central lessons cursor is expected on "first", the lesson of the central module's
    // current course.
    EXPECT_EQ(central.lesson.lessons()->asString(field::Lesson_Title), QStringLiteral("first"));
    EXPECT_FALSE(central.student.sessions()->filtered());
    // Closed here because TearDown only closes the module's own tables.
    central.registry.closeAll();
}

} // namespace
