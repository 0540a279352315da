// The New Lesson Wizard's steps without the window: the file name made from
// the title, the refusal of a title whose word file exists, the typed word
// list, and that closing at any step leaves no record and no file behind.
#include "authoring/lessonwizardflow.h"

#include "authoringfixture.h"

using namespace vordana;
using authoring::NewLessonFlow;
using Step = NewLessonFlow::Step;
using Answer = Messages::Answer;

namespace {

// Fixture with one NewLessonFlow over the data module's lesson tables, used by every step of a
// test. The tests that run the flow more than once call abandon or finish before calling start
// again.
class LessonFlowTest : public test::AuthoringTest {
protected:
    NewLessonFlow flow{dm->lesson};

    // Runs start, then step one with a course shown, then step two with the given title, a fixed
    // author and a character. ASSERT_TRUE inside a void helper returns only from the helper, so
    // the calling test records the failure and goes on running.
    void throughStepTwo(const QString &title)
    {
        flow.start();
        ASSERT_TRUE(flow.stepOneNext(true));
        ASSERT_TRUE(flow.stepTwoNext(title, QStringLiteral("Ms Hill"), QStringLiteral("Merlin")));
    }
    // Drives all five steps to a posted lesson. Calling finish(true) skips the question about
    // leaving without a background, which finish(false) asks.
    void makeLesson(const QString &title, const QString &words)
    {
        throughStepTwo(title);
        ASSERT_TRUE(flow.stepThreeNext(words));
        ASSERT_TRUE(flow.stepFourNext());
        ASSERT_TRUE(flow.finish(true));
    }
};

// Each title goes through step two and the lesson's file name is checked. Characters not allowed
// in file names are dropped, so "Week 1: Animals" gives "Week 1 Animals.db", and leading spaces
// are kept. A long title is cut so that the name with ".db" has at most 34 characters: the
// 35-character "Trees 1234567890 1234567890 abcdefg" keeps its first 31 characters and then gets
// ".db", which makes 34.
TEST_F(LessonFlowTest, FileNamesComeFromTitles)
{
    const struct {
        const char *title;
        const char *fname;
    } cases[] = {
        {"Week 1: Animals", "Week 1 Animals.db"},
        {"a\\b/c:d*e?f\"g<h>i|j", "abcdefghij.db"},
        {"  Leading", "  Leading.db"},
        {"Trees 1234567890 1234567890 abcdefg", "Trees 1234567890 1234567890 abc.db"},
    };
    for (const auto &c : cases) {
        throughStepTwo(QString::fromUtf8(c.title));
        EXPECT_EQ(dm->lesson.lessons()->asString(field::Lesson_Fname), QString::fromUtf8(c.fname));
        EXPECT_LE(QString::fromUtf8(c.fname).size(), 34);
        // Step two already creates the word file and switches the words table to it.
        EXPECT_TRUE(QFile::exists(wordFile(QString::fromUtf8(c.fname)))) << c.title;
        EXPECT_EQ(dm->lesson.words()->tableName(), wordFile(QString::fromUtf8(c.fname)));
        // abandon takes back the record and the file, so the next case starts with no lesson.
        flow.abandon();
    }
}

TEST_F(LessonFlowTest, TitleStepRefusesBlankAndBadNames)
{
    flow.start();
    ASSERT_TRUE(flow.stepOneNext(true));
    for (const QString &title : {QStringLiteral("   "), QStringLiteral("\t ")}) {
        EXPECT_FALSE(flow.stepTwoNext(title, {}, QStringLiteral("Peedy")));
        EXPECT_EQ(messages.texts().last(), "You must specify a lesson name.");
    }
    EXPECT_FALSE(flow.stepTwoNext(QStringLiteral("???"), {}, QStringLiteral("Peedy")));
    EXPECT_FALSE(flow.stepTwoNext(QStringLiteral(".hidden"), {}, QStringLiteral("Peedy")));
    EXPECT_EQ(flow.step(), Step::Two);
    EXPECT_FALSE(QDir(courseDir()).exists());
    flow.abandon();
    EXPECT_EQ(lessonCount(), 0);
}

// The typed text is split into lines, each line is trimmed, and lines that are empty or whitespace
// only are skipped. So "cat\n\n  dog  \n\t\n" stores exactly cat and dog.
TEST_F(LessonFlowTest, TypedWordsAreTrimmedAndEmptyLinesLeftOut)
{
    makeLesson(QStringLiteral("Week 1: Animals"), QStringLiteral("cat\n\n  dog  \n\t\n"));
    data::Table *words = dm->lesson.words();
    EXPECT_EQ(wordsOf(*words), (QStringList{"cat", "dog"}));
    // Every stored word has Case_Sensitive set to "F".
    for (words->first(); !words->eof(); words->next())
        EXPECT_EQ(words->asString(field::Case_Sensitive), "F");
    EXPECT_EQ(lessonCount(), 1);
    data::Table *lessons = dm->lesson.lessons();
    EXPECT_EQ(lessons->state(), data::Table::State::Browse);
    EXPECT_EQ(lessons->asString(field::Lesson_Title), "Week 1: Animals");
    EXPECT_EQ(lessons->asString(field::Lesson_Dictator), "Ms Hill");
    EXPECT_EQ(lessons->asString(field::AgentCharacter), "Merlin");
    // A new lesson gets "T" for text-to-speech, an empty path and a positive lesson number.
    EXPECT_EQ(lessons->asString(field::TextToSpeech), "T");
    EXPECT_EQ(lessons->asString(field::Lesson_Path), "");
    EXPECT_GT(lessons->asFloat(field::Lesson_Number), 0);
    EXPECT_EQ(words->tableName(), wordFile("Week 1 Animals.db"));
}

// Each step refuses and stays put when its question is answered No. Once no answer is queued, the
// same call goes through.
TEST_F(LessonFlowTest, EmptyListAndNoAnswersStayOnTheStep)
{
    throughStepTwo(QStringLiteral("Week 2"));
    // An all-blank list fails before any question is asked.
    EXPECT_FALSE(flow.stepThreeNext(QStringLiteral("\n  \n")));
    EXPECT_EQ(messages.texts().last(), "You must add words before continuing.");
    messages.answerNext(Answer::No);
    // A No at step three writes no words.
    EXPECT_FALSE(flow.stepThreeNext(QStringLiteral("cat")));
    EXPECT_TRUE(dm->lesson.words()->isEmpty());
    ASSERT_TRUE(flow.stepThreeNext(QStringLiteral("cat")));
    messages.answerNext(Answer::No);
    EXPECT_FALSE(flow.stepFourNext());
    EXPECT_EQ(flow.step(), Step::Four);
    ASSERT_TRUE(flow.stepFourNext());
    messages.answerNext(Answer::No);
    // finish(false) means no background was chosen. It asks whether to exit without one, and after
    // a No the lesson record stays unposted in Insert.
    EXPECT_FALSE(flow.finish(false));
    EXPECT_EQ(messages.texts().last(), "Do you want to exit without selecting a background image?");
    EXPECT_EQ(dm->lesson.lessons()->state(), data::Table::State::Insert);
    EXPECT_TRUE(flow.finish(false));
    EXPECT_EQ(lessonCount(), 1);
}

// Calls made out of order return false and show no message. These are: step three or finish before
// step one, step one twice, and step four while the flow is on step two.
TEST_F(LessonFlowTest, EachNextActsOnlyOnItsOwnStep)
{
    flow.start();
    EXPECT_FALSE(flow.stepThreeNext(QStringLiteral("cat")));
    EXPECT_FALSE(flow.finish(true));
    ASSERT_TRUE(flow.stepOneNext(true));
    EXPECT_FALSE(flow.stepOneNext(true));
    EXPECT_FALSE(flow.stepFourNext());
    EXPECT_EQ(flow.step(), Step::Two);
    EXPECT_TRUE(messages.texts().isEmpty());
    flow.abandon();
    EXPECT_EQ(lessonCount(), 0);
}

TEST_F(LessonFlowTest, NoCourseShownRefusesStepOne)
{
    flow.start();
    // Passing false stands for no course being shown. Step one then refuses, and no lesson record
    // is opened for insert.
    EXPECT_FALSE(flow.stepOneNext(false));
    EXPECT_EQ(messages.texts().last(), "Select a lesson first.");
    EXPECT_EQ(dm->lesson.lessons()->state(), data::Table::State::Browse);
}

// stepFourNext posts a word left in Edit. A separate Table opened on the word file reads the new
// sentence back, which shows it reached the file and not only the open table.
TEST_F(LessonFlowTest, EditsOfTheLastWordArePostedBeforeStepFive)
{
    throughStepTwo(QStringLiteral("Week 3"));
    ASSERT_TRUE(flow.stepThreeNext(QStringLiteral("cat\ndog")));
    data::Table *words = dm->lesson.words();
    words->last();
    words->edit();
    words->setString(field::Sentence, QStringLiteral("The dog barks."));
    ASSERT_TRUE(flow.stepFourNext());
    EXPECT_EQ(words->state(), data::Table::State::Browse);
    data::Table check;
    check.setTableName(wordFile("Week 3.db"));
    check.open();
    check.last();
    EXPECT_EQ(check.asString(field::Sentence), "The dog barks.");
}

// Once a lesson's word file exists, step two refuses any title that maps to that same file name,
// and the message names the file. abandon then leaves the first lesson and its words alone.
TEST_F(LessonFlowTest, ASecondLessonOfOneTitleIsRefusedAndTheFirstKeepsItsWords)
{
    makeLesson(QStringLiteral("Week 1: Animals"), QStringLiteral("cat\ndog"));
    messages.clear();
    flow.start();
    ASSERT_TRUE(flow.stepOneNext(true));
    // Another spelling giving the same file name is refused as well.
    for (const QString &title : {QStringLiteral("Week 1: Animals"), QStringLiteral("Week 1 Animals")}) {
        EXPECT_FALSE(flow.stepTwoNext(title, {}, QStringLiteral("Peedy")));
        ASSERT_FALSE(messages.texts().isEmpty());
        EXPECT_TRUE(messages.texts().last().contains("Week 1 Animals.db")) << messages.texts().last().toStdString();
    }
    EXPECT_EQ(flow.step(), Step::Two);
    flow.abandon();
    EXPECT_EQ(lessonCount(), 1);
    data::Table check;
    check.setTableName(wordFile("Week 1 Animals.db"));
    check.open();
    EXPECT_EQ(wordsOf(check), (QStringList{"cat", "dog"}));
}

// stop counts how many steps ran before abandon: at 1 only start has run, and at 5 a word edit has
// been posted by step four. In every case abandon leaves no lesson record, returns the lessons
// table to Browse, and removes both the word file and the course folder the run made.
TEST_F(LessonFlowTest, ClosingAtAnyStepLeavesNothingBehind)
{
    for (int stop = 1; stop <= 5; ++stop) {
        SCOPED_TRACE(stop);
        flow.start();
        if (stop >= 2) {
            ASSERT_TRUE(flow.stepOneNext(true));
        }
        if (stop >= 3) {
            ASSERT_TRUE(flow.stepTwoNext(QStringLiteral("Week 9"), {}, QStringLiteral("Genie")));
        }
        if (stop >= 4) {
            ASSERT_TRUE(flow.stepThreeNext(QStringLiteral("cat\ndog")));
        }
        if (stop >= 5) {
            // This edit is already posted by stepFourNext, so abandon also has to get rid of
            // posted word changes.
            dm->lesson.words()->edit();
            dm->lesson.words()->setString(field::Sentence, QStringLiteral("A cat."));
            ASSERT_TRUE(flow.stepFourNext());
        }
        flow.abandon();
        EXPECT_EQ(lessonCount(), 0);
        EXPECT_EQ(dm->lesson.lessons()->state(), data::Table::State::Browse);
        EXPECT_FALSE(QFile::exists(wordFile("Week 9.db")));
        EXPECT_FALSE(QDir(courseDir()).exists());
    }
}

// abandon removes only what this run made. The course folder that already holds Week 1 stays, and
// the words table goes back to Week 1's file with its word.
TEST_F(LessonFlowTest, ClosingKeepsACourseFolderThatWasThereAndTheOtherLessons)
{
    makeLesson(QStringLiteral("Week 1"), QStringLiteral("cat"));
    throughStepTwo(QStringLiteral("Week 2"));
    ASSERT_TRUE(flow.stepThreeNext(QStringLiteral("dog")));
    flow.abandon();
    EXPECT_EQ(lessonCount(), 1);
    EXPECT_TRUE(QFile::exists(wordFile("Week 1.db")));
    EXPECT_FALSE(QFile::exists(wordFile("Week 2.db")));
    EXPECT_EQ(dm->lesson.words()->tableName(), wordFile("Week 1.db"));
    EXPECT_EQ(wordsOf(*dm->lesson.words()), QStringList{"cat"});
}

TEST_F(LessonFlowTest, FinishStoresTheCurrentBackground)
{
    // Two backgrounds are appended and the last one is made current. finish stores that record's
    // BackGround_Number, together with the current course's number.
    data::Table *bg = dm->lesson.backgrounds();
    for (const char *name : {"sky.bmp", "sea.bmp"}) {
        bg->append();
        bg->setString(field::Graphic_FName, QString::fromLatin1(name));
        bg->post();
    }
    bg->last();
    makeLesson(QStringLiteral("Week 4"), QStringLiteral("cat"));
    EXPECT_EQ(dm->lesson.lessons()->asFloat(field::BackGround_Number), bg->asFloat(field::BackGround_Number));
    EXPECT_EQ(dm->lesson.lessons()->asString(field::Lesson_Title), "Week 4"); // shown under its course
    EXPECT_EQ(dm->lesson.lessons()->asFloat(field::Course_Number),
              dm->lesson.courses()->asFloat(field::Course_Number));
}

} // namespace
