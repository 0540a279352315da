// The session window's flow: grading, storing, rounds, ending and closing,
// driven offscreen over a temporary installation.
#include "sessionfixture.h"

#include "session/lessontree.h"
#include "session/sessionflow.h"
#include "results/resultstables.h"
#include "support/fulldisk.h"
#include "support/whenshown.h"

#include <QAccessible>
#include <QTreeWidget>

using namespace vordana;
using namespace vordana::test;
using Results = QMap<QString, QString>;

namespace {

// Fixture for the session tests: recordedLesson gives each word a recording under wordPath, named
// after its text, and provides the two feedback sounds. recording and feedback build the full
// paths that the RecordingPlayer records, so tests can compare played against them.
class SessionFlow : public SessionFixture {
protected:
    // A recorded lesson whose recordings exist, and the feedback sounds.
    void recordedLesson(const QStringList &texts)
    {
        QList<Fields> words;
        for (const QString &t : texts) {
            words << word(t, {{"Word_Path", wordPath}, {"Word_Wave_Fname", t + ".wav"}});
            // The recording is only created empty, since the RecordingPlayer only appends the path
            // it is asked to play.
            touch(inRoot(wordPath + "/" + t + ".wav"));
        }
        // The feedback sounds live under sounds/ in the root; the worked example shows one of them
        // played after each graded answer.
        touch(inRoot("sounds/right.wav"));
        touch(inRoot("sounds/wrong.wav"));
        makeLesson({words});
    }
    QString recording(const QString &name) const { return inRoot(wordPath + "/" + name); }
    QString feedback(const char *name) const { return inRoot(QStringLiteral("sounds/") + QLatin1String(name)); }
};

// Traces one practice of three words. cat is right. dgo is wrong and then mended to dog. sun is
// right. The first round ends with one miss, and a repeat round asks for dog alone and then closes
// the window.
TEST_F(SessionFlow, WorkedExampleCatDogSun)
{
    recordedLesson({"cat", "dog", "sun"});
    session::SessionWindow &w = start(false);
    EXPECT_EQ(w.windowTitle(), "Test Window");
    EXPECT_EQ(mode(), "Practice");
    EXPECT_EQ(courseText(), "Course: Grade 3");
    EXPECT_EQ(lessonText(), "Lesson: Animals");
    ASSERT_EQ(sessionRecords().size(), 1);
    EXPECT_EQ(sessionRecords()[0]["Test_Size"], "3");
    // Opening the session plays only the first word's recording.
    EXPECT_EQ(played, QStringList{recording("cat.wav")});

    answer("cat");
    answer("dgo");
    EXPECT_EQ(letterMask(), "d??");
    EXPECT_EQ(answerBox()->text(), "dgo"); // the wrong answer stays to be mended
    answer("dog");
    answer("sun");
    // The score counts each word once, by its first try, so dog, mended on the second try, still
    // adds to the wrong side: 2 right, 1 wrong.
    EXPECT_EQ(score(), "+2 -1");
    // Each answer plays a feedback sound. A wrong one replays the same word, and the last dog.wav
    // is the repeat round asking for the missed word.
    EXPECT_EQ(played, QStringList({recording("cat.wav"), feedback("right.wav"), recording("dog.wav"),
                                   feedback("wrong.wav"), recording("dog.wav"), feedback("right.wav"),
                                   recording("sun.wav"), feedback("right.wav"), recording("dog.wav")}));
    EXPECT_EQ(messages.texts(),
              QStringList{"You have completed this round of practice but missed some words which will be repeated."});
    // The session totals are already stored when the first round ends, before the repeat round has
    // been answered.
    const auto afterFirstRound = sessionRecords()[0];
    EXPECT_EQ(afterFirstRound["Last_Pract_Correct"], "2");
    EXPECT_EQ(afterFirstRound["Last_Pract_Wrong"], "1");
    EXPECT_EQ(afterFirstRound["Pract_Rounds"], "1");
    // No misses are left and the engine is in its repeat round, so the window stays open for the
    // missed word.
    EXPECT_EQ(w.engine().MissedCount(), 0);
    EXPECT_TRUE(w.engine().RepeatRound());
    EXPECT_TRUE(w.isVisible());

    answer("dog"); // the repeat round asks dog only
    EXPECT_EQ(messages.texts().last(), "You have completed this round of practice.");
    EXPECT_FALSE(w.isVisible());
    // The repeat round changes neither the score nor, below, the stored totals or Pract_Rounds.
    EXPECT_EQ(score(), "+2 -1");

    const auto record = sessionRecords()[0];
    EXPECT_EQ(record["Test_Size"], "3");
    EXPECT_EQ(record["Last_Pract_Correct"], "2");
    EXPECT_EQ(record["Last_Pract_Wrong"], "1");
    EXPECT_EQ(record["Pract_Rounds"], "1");
    EXPECT_EQ(record["Test_Rounds"], "");
    EXPECT_EQ(record["Last_Test_Correct"], "");

    EXPECT_EQ(resultCount(), 3);
    // Last_Response keeps the first answer (dgo, not the mended dog), and Last_Pract_Correct
    // follows the first try. Repeat_Flag is back to 0 for every word once the repeat round has
    // passed.
    const struct {
        QString word, response, correct, incorrect, last;
    } expected[] = {{"cat", "cat", "1", "", "T"}, {"dog", "dgo", "", "1", "F"}, {"sun", "sun", "1", "", "T"}};
    for (const auto &e : expected) {
        const Results r = resultOf(e.word);
        SCOPED_TRACE(e.word.toStdString());
        EXPECT_EQ(r["Last_Response"], e.response);
        EXPECT_EQ(r["Last_Date"], today());
        EXPECT_EQ(r["Pract_Num_Correct"], e.correct);
        EXPECT_EQ(r["Pract_Num_Incorrect"], e.incorrect);
        EXPECT_EQ(r["Last_Pract_Correct"], e.last);
        EXPECT_EQ(r["Test_Num_Correct"], "");
        EXPECT_EQ(r["Test_Num_Incorrect"], "");
        EXPECT_EQ(r["Last_Test_Correct"], "");
        EXPECT_EQ(r["Word_Path"], wordPath);
        EXPECT_EQ(r["Lesson_Number"], "1");
        EXPECT_EQ(r["Repeat_Flag"], "0");
    }
}

// After each step the answer box, where the focus stays, describes to a
// screen reader what the window shows.
TEST_F(SessionFlow, AScreenReaderHearsWhatThePupilSees)
{
    recordedLesson({"cat", "dog"});
    start(false);
    // Name stays fixed. Description is read after the start and after each answer, giving five
    // texts for four answers.
    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(answerBox());
    EXPECT_EQ(box->text(QAccessible::Name), "Enter Correct Spelling Below");
    QStringList told{box->text(QAccessible::Description)};
    // cat is right and dgo is wrong. The mended dog ends the first round and starts the repeat
    // round. The last dog ends the repeat round.
    for (const char *typed : {"cat", "dgo", "dog", "dog"}) {
        answer(typed);
        told << box->text(QAccessible::Description);
    }
    EXPECT_EQ(told, QStringList({"Practice. Listen to the word, type it here and press Enter.", "Right! Next word.",
                                 "Wrong, try 1. Letters in place: d, blank, blank. Letters to use: D, G, O.",
                                 "Repeat round: the missed words again. Listen to the word, type it here and press "
                                 "Enter.",
                                 "Right! You have completed this round of practice."}));
    // One completion message per round: the first names the missed words, the second does not.
    EXPECT_EQ(messages.texts(),
              QStringList({"You have completed this round of practice but missed some words which will be repeated.",
                           "You have completed this round of practice."}));
}

// Words without Word_Wave_Fname play nothing. In a test each answer moves on with no retry and no
// hints, so too, fiv and ate are the three misses: +7 -3.
TEST_F(SessionFlow, TestOfTenWordsWithSevenRight)
{
    QList<Fields> words;
    const QStringList texts = {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};
    for (const QString &t : texts)
        words << word(t); // recorded, without a file name: nothing is heard
    makeLesson({words});
    session::SessionWindow &w = start(true);
    EXPECT_EQ(mode(), "Test");
    const QStringList answers = {"one", "too", "three", "four", "fiv", "six", "seven", "ate", "nine", "ten"};
    for (const QString &a : answers) {
        answer(a);
        EXPECT_EQ(letterMask(), ""); // no hints in a test
    }
    EXPECT_EQ(score(), "+7 -3");
    EXPECT_EQ(messages.texts(), QStringList{"You have completed this Test. Good By!"});
    EXPECT_TRUE(played.isEmpty());
    EXPECT_FALSE(w.isVisible());
    const auto record = sessionRecords()[0];
    EXPECT_EQ(record["Test_Size"], "10");
    EXPECT_EQ(record["Last_Test_Correct"], "7");
    EXPECT_EQ(record["Test_Rounds"], "1");
    EXPECT_EQ(record["Pract_Rounds"], "");
    EXPECT_EQ(resultOf("one")["Test_Num_Correct"], "1");
    EXPECT_EQ(resultOf("one")["Last_Test_Correct"], "T");
    // A missed word in a test counts as incorrect but gets an empty Repeat_Flag, so nothing is set
    // up for repeating.
    for (const char *missed : {"two", "five", "eight"}) {
        const Results r = resultOf(missed);
        EXPECT_EQ(r["Test_Num_Incorrect"], "1") << missed;
        EXPECT_EQ(r["Test_Num_Correct"], "") << missed;
        EXPECT_EQ(r["Last_Test_Correct"], "F") << missed;
        EXPECT_EQ(r["Repeat_Flag"], "") << missed;
    }
    EXPECT_EQ(resultOf("five")["Last_Response"], "fiv");
}

// The second start reuses the same window and appends a second session record. Each counter grows
// from its stored value, while Last_Response and Last_Test_Correct are overwritten by the later
// answer.
TEST_F(SessionFlow, CountersGrowFromTheirStoredValues)
{
    recordedLesson({"cat"});
    start(true);
    answer("cat");
    start(true);
    answer("kat");
    const Results r = resultOf("cat");
    EXPECT_EQ(r["Test_Num_Correct"], "1");
    EXPECT_EQ(r["Test_Num_Incorrect"], "1");
    EXPECT_EQ(r["Last_Test_Correct"], "F");
    EXPECT_EQ(r["Last_Response"], "kat");
    EXPECT_EQ(sessionRecords().size(), 2);
}

// Leading and trailing spaces are dropped and inner runs shrink to one space before grading, so "
// ice   cream  " is stored and graded as "ice cream". The Next Word button submits like Enter.
TEST_F(SessionFlow, AnswerIsNormalisedBeforeItIsShownAndGraded)
{
    recordedLesson({"ice cream", "pie"});
    start(false);
    typeAnswer("  ice   cream  ");
    click("nextWordButton");
    EXPECT_EQ(resultOf("ice cream")["Last_Response"], "ice cream");
    EXPECT_EQ(resultOf("ice cream")["Pract_Num_Correct"], "1");
}

// After a submit, Enter is disarmed until the text is edited. Otherwise the second Enter would
// grade an empty answer to dog.
TEST_F(SessionFlow, EnterTwiceSubmitsOnce)
{
    recordedLesson({"cat", "dog"});
    session::SessionWindow &w = start(false);
    typeAnswer("cat");
    pressEnter();
    pressEnter(); // would be an empty wrong answer to dog
    EXPECT_EQ(resultCount(), 1);
    // TryCount is back to 0 because the right answer to cat moved on to dog.
    EXPECT_EQ(w.engine().TryCount(), 0);

    typeAnswer("dgo");
    pressEnter();
    EXPECT_EQ(w.engine().TryCount(), 1);
    // Left only moves the cursor and leaves the text unchanged, so Enter stays disarmed.
    QTest::keyClick(answerBox(), Qt::Key_Left); // types nothing: does not re-arm
    pressEnter();
    EXPECT_EQ(w.engine().TryCount(), 1);
    // Backspace changes the text to dg, so the next Enter grades it as the second wrong try.
    QTest::keyClick(answerBox(), Qt::Key_Backspace); // re-arms
    pressEnter();
    EXPECT_EQ(w.engine().TryCount(), 2);
}

// In a test, Enter on an empty box or on spaces only (which become empty) grades nothing. The
// score label stays empty until the first graded answer.
TEST_F(SessionFlow, AnEmptyEnterIsIgnored)
{
    recordedLesson({"cat", "dog"});
    session::SessionWindow &w = start(true);
    pressEnter();
    typeAnswer("  ");
    click("nextWordButton");
    EXPECT_EQ(resultCount(), 0);
    EXPECT_EQ(w.engine().TryCount(), 0);
    EXPECT_EQ(score(), "");
    answer("cat");
    EXPECT_EQ(resultOf("cat")["Test_Num_Correct"], "1");
    EXPECT_EQ(score(), "+1 -0");
}

// The disk is full while an answer is saved: the child is told in plain
// words, the session goes on, and Enter again counts nothing twice.
TEST_F(SessionFlow, AnAnswerThatCannotBeSavedIsToldAndTheSessionGoesOn)
{
    // Writes fail only inside the FullDisk scope, so just the save of cat fails.
    recordedLesson({"cat", "dog"});
    session::SessionWindow &w = start(true);
    typeAnswer("cat");
    {
        FullDisk full;
        pressEnter();
    }
    EXPECT_EQ(messages.texts(), QStringList{session::answerNotSavedMessage()});
    EXPECT_EQ(messages.shown().value(0).icon, Messages::Icon::Error);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(answerBox()->isEnabled());
    // The box is emptied and stays enabled, so the pupil can go on without restarting.
    EXPECT_EQ(answerBox()->text(), "");
    // Enter on the emptied box is ignored like any empty answer, so the failed answer is not
    // counted twice.
    pressEnter();
    typeAnswer("cat");
    // The failed save still moved on to dog, so this "cat" is graded as a wrong answer to dog.
    pressEnter(); // to dog now
    // cat has no results record because its save failed, and only dog's record exists.
    EXPECT_EQ(resultOf("cat"), Results{});
    EXPECT_EQ(resultOf("dog")["Test_Num_Incorrect"], "1");
    EXPECT_EQ(resultCount(), 1);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(messages.texts().last(), "You have completed this Test. Good By!");
    EXPECT_EQ(sessionRecords()[0]["Test_Rounds"], "1");
}

// "&Close" half-way keeps the score of the answered words.
TEST_F(SessionFlow, ClosingHalfWayKeepsTheScore)
{
    // Closing after one right and one wrong answer stores those totals. Pract_Rounds stays empty
    // because the round was not finished, and no message is shown.
    recordedLesson({"cat", "dog", "sun"});
    session::SessionWindow &w = start(false);
    answer("cat");
    answer("dgo");
    click("closeButton");
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(messages.texts(), QStringList{});
    const auto record = sessionRecords()[0];
    EXPECT_EQ(record["Test_Size"], "3");
    EXPECT_EQ(record["Last_Pract_Correct"], "1");
    EXPECT_EQ(record["Last_Pract_Wrong"], "1");
    EXPECT_EQ(record["Pract_Rounds"], "");
}

// When that score cannot be saved, the child is told and the window closes
// all the same, with no edit left pending.
TEST_F(SessionFlow, ClosingHalfWayOnAFullDiskTellsTheScoreIsNotSaved)
{
    // Inside the full-disk scope the close cannot store the totals. The window still closes, and
    // the sessions table is back in Browse. Test_Size, stored at the start, remains, but the
    // totals are left empty.
    recordedLesson({"cat", "dog", "sun"});
    session::SessionWindow &w = start(false);
    answer("cat");
    {
        FullDisk full;
        click("closeButton");
    }
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(messages.texts(), QStringList{session::scoreNotSavedMessage()});
    EXPECT_EQ(dm->student.sessions()->state(), data::Table::State::Browse);
    EXPECT_EQ(sessionRecords()[0]["Test_Size"], "3");
    EXPECT_EQ(sessionRecords()[0]["Last_Pract_Correct"], "");
}

// Grading ignores letter case, so CAT and Dog are both right and a round without misses ends the
// practice.
TEST_F(SessionFlow, PracticeRightAtOnceIsOneRound)
{
    recordedLesson({"cat", "dog"});
    session::SessionWindow &w = start(false);
    answer("CAT");
    answer("Dog");
    EXPECT_EQ(messages.texts(), QStringList{"You have completed this round of practice."});
    EXPECT_FALSE(w.isVisible());
    const auto record = sessionRecords()[0];
    EXPECT_EQ(record["Last_Pract_Correct"], "2");
    EXPECT_EQ(record["Last_Pract_Wrong"], "0");
    EXPECT_EQ(record["Pract_Rounds"], "1");
}

// kat is wrong and then mended, and dog is right. Repeat round 1 asks cat again: kat is wrong and
// then mended, so a second repeat round follows. Round 2 is right at once and ends the session.
TEST_F(SessionFlow, RepeatRoundsGoOnUntilARoundHasNoMisses)
{
    recordedLesson({"cat", "dog"});
    session::SessionWindow &w = start(false);
    answer("kat");
    answer("cat");
    answer("dog");
    answer("kat"); // repeat round 1: missed again
    answer("cat");
    EXPECT_EQ(resultOf("cat")["Repeat_Flag"], "1");
    // One message for each round that ended with misses.
    EXPECT_EQ(messages.texts().size(), 2);
    EXPECT_TRUE(w.isVisible());
    answer("cat"); // repeat round 2: right at once
    EXPECT_FALSE(w.isVisible());
    const Results cat = resultOf("cat");
    EXPECT_EQ(cat["Repeat_Flag"], "0");
    // Counters and Last_Pract_Correct keep the first round's miss. Only Repeat_Flag follows the
    // later rounds, ending at 0.
    EXPECT_EQ(cat["Pract_Num_Incorrect"], "1"); // later rounds change no counter
    EXPECT_EQ(cat["Pract_Num_Correct"], "");
    EXPECT_EQ(cat["Last_Pract_Correct"], "F");
    EXPECT_EQ(score(), "+1 -1");
    EXPECT_EQ(sessionRecords()[0]["Pract_Rounds"], "1");
}

// A lesson with one word text twice: both copies share one results record,
// yet the copy missed in the round comes back.
TEST_F(SessionFlow, SameWordTwiceStillRepeatsTheMissedCopy)
{
    // The second copy of cat, right at once, resets the shared record's Repeat_Flag to 0. The
    // repeat round must still bring back the first copy, which was missed.
    recordedLesson({"cat", "dog", "cat"});
    session::SessionWindow &w = start(false);
    answer("kat");
    answer("cat");
    answer("dog");
    answer("cat"); // the second copy, right at once
    EXPECT_EQ(resultOf("cat")["Repeat_Flag"], "0");
    EXPECT_EQ(messages.texts(),
              QStringList{"You have completed this round of practice but missed some words which will be repeated."});
    // When the repeat round starts, the word table stands on record 1.
    EXPECT_EQ(dm->lesson.words()->recNo(), 1);
    answer("cat");
    EXPECT_EQ(messages.texts().last(), "You have completed this round of practice.");
    EXPECT_FALSE(messages.texts().join('\n').contains("Opps"));
    EXPECT_FALSE(w.isVisible());
}

// Both close() and Escape are refused with the same error message while the session runs. Only the
// Close button closes the window.
TEST_F(SessionFlow, CloseRequestsAreRefusedDuringASession)
{
    recordedLesson({"cat"});
    session::SessionWindow &w = start(false);
    const QString refusal = "You can only exit this window by clicking the Close Button.";
    w.close();
    EXPECT_TRUE(w.isVisible());
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(messages.texts(), QStringList({refusal, refusal}));
    EXPECT_EQ(messages.shown()[0].icon, Messages::Icon::Error);
    click("closeButton");
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(messages.texts().size(), 2);
    // The record posted at the start keeps Test_Size, but the totals stay empty because no word
    // was answered.
    EXPECT_EQ(sessionRecords()[0]["Test_Size"], "1"); // posted at the start, without totals
    EXPECT_EQ(sessionRecords()[0]["Pract_Rounds"], "");
}

TEST_F(SessionFlow, TheLessonTreeIsHiddenWhileTheSessionRuns)
{
    recordedLesson({"cat"});
    QWidget main;
    results::ResultsTables results;
    auto agent = std::make_unique<RecordingAgent>();
    // The narrator points at this window's agent, so the fixture's checks see what this window
    // says.
    narrator = agent.get();
    // Like the program: both windows belong to the main window.
    window = std::make_unique<session::SessionWindow>(dm->lesson, dm->student, dm->phrases, *speakingCharacter, std::move(agent),
                                                    std::make_unique<RecordingPlayer>(played), &main);
    // The tree takes the session window by reference and, like it, has main as its parent.
    session::LessonTreeWindow tree(dm->lesson, dm->accounts, dm->student, results, *window, *speakingCharacter, &main);
    tree.show();
    auto *lessons = tree.findChild<QTreeWidget *>("lessonTree");
    ASSERT_EQ(lessons->topLevelItemCount(), 1);
    lessons->setCurrentItem(lessons->topLevelItem(0)->child(0));
    bool sessionShown = false;
    // The check runs when the session window is shown. At that moment the tree is already hidden,
    // and clicking Close ends the session from inside the callback.
    whenShown<session::SessionWindow>([&](session::SessionWindow *) {
        sessionShown = true;
        EXPECT_FALSE(tree.isVisible());
        EXPECT_TRUE(window->isVisible());
        click("closeButton");
    });
    tree.findChild<QPushButton *>("practiceButton")->click(); // Practice
    EXPECT_TRUE(sessionShown);
    EXPECT_FALSE(tree.isVisible()); // closed with the session
    // Destroying the window while main still exists removes it from main's children. Otherwise
    // main's destructor would delete a child that the unique_ptr still owns.
    window.reset();
}

// A session never writes where it should not: it does not start, says why
// and leaves no session record and no results record behind.
class SessionNotStarted;

// One way a session cannot start. name becomes the test name suffix, prepare builds the case on
// the fixture, and told is the single message expected.
struct Unstartable {
    const char *name;
    void (*prepare)(SessionNotStarted &);
    const char *told;
};

const char *const noResults = "Your answers cannot be saved, because your results file is not open. Please log in "
                              "again and start the lesson once more.";
const char *const noWords = "The word list of this lesson cannot be opened, so the lesson cannot start. Please ask "
                            "your teacher for help.";
const char *const noneToSpell =
    "This lesson has no words yet, so there is nothing to spell. Please choose another lesson.";

class SessionNotStarted : public SessionFlow, public ::testing::WithParamInterface<Unstartable> {
public:
    // Reopens the student's results table on a new file under the root, built with the results
    // layout. The table is open, but not on the student's own file.
    void pointResultsAt(const QString &name)
    {
        const QString file = inRoot(name);
        data::Table &r = *dm->student.answers();
        r.close();
        r.setTableName(file);
        r.createTable(data::tables::results());
        r.open();
    }
    void closeResults() { dm->student.answers()->close(); }
    // Each lesson field set may ask again about the missing word file, so twenty No answers are
    // queued. No word file is written. Clearing the messages leaves only the session's own message
    // to check.
    void declineWordFile()
    {
        for (int i = 0; i < 20; ++i) // asked again as each lesson field is set
            messages.answerNext(Messages::Answer::No);
        addCourseAndLesson({});
        messages.clear();
    }
    using SessionFlow::makeLesson;
    using SessionFlow::recordedLesson;
};

// Two cases have no usable results table, one has no word file, and two have a word file without
// words, one of them spoken.
const Unstartable unstartable[] = {
    {"ResultsOfAnotherFile",
     [](SessionNotStarted &t) {
         t.recordedLesson({"cat"});
         t.pointResultsAt("results/elsewhere.db");
     },
     noResults},
    {"ResultsClosed",
     [](SessionNotStarted &t) {
         t.recordedLesson({"cat"});
         t.closeResults();
     },
     noResults},
    {"WordFileDeclined", [](SessionNotStarted &t) { t.declineWordFile(); }, noWords},
    {"LessonWithoutWords", [](SessionNotStarted &t) { t.makeLesson({}); }, noneToSpell},
    {"SpokenLessonWithoutWords", [](SessionNotStarted &t) { t.makeLesson({{}, true}); }, noneToSpell},
};

// start() appends an unposted session record before opening. Each case must drop it, show exactly
// its one message, stay hidden, store no results, keep the narrator silent and play nothing.
TEST_P(SessionNotStarted, SaysWhyAndWritesNothing)
{
    GetParam().prepare(*this);
    session::SessionWindow &w = start(false);
    EXPECT_EQ(messages.texts(), QStringList{QString::fromLatin1(GetParam().told)});
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(sessionRecords().isEmpty());
    // The record that start() appended must not be left pending in Insert.
    EXPECT_FALSE(dm->student.sessions()->state() == data::Table::State::Insert);
    // In ResultsClosed the table is closed, so the results are counted only when it is open.
    if (dm->student.answers()->isOpen()) {
        EXPECT_EQ(resultCount(), 0);
    }
    EXPECT_TRUE(narrator->calls.isEmpty());
    EXPECT_TRUE(played.isEmpty());
}

// Each instance is named after its case, for example
// Session/SessionNotStarted.SaysWhyAndWritesNothing/ResultsClosed.
INSTANTIATE_TEST_SUITE_P(Session, SessionNotStarted, ::testing::ValuesIn(unstartable),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
