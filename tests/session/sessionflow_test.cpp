// The course of a session without any window: what each answer leads to,
// the rounds, the spelling-out from the third miss, the end-of-round texts
// and what is stored when, over real table files.
#include "session/sessionflow.h"
#include "session/screenreader.h"

#include "data/fieldnames.h"
#include "data/table.h"
#include "data/tablefile.h"
#include "data/tables.h"
#include "support/fulldisk.h"
#include "support/qstringprinter.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vordana;
using session::AnswerOutcome;
using session::RoundEnd;
using session::SessionFlow;
using State = SessionFlow::State;
using test::FullDisk;

namespace {

// A word of the lesson with its case and letter-picture settings.
struct Word {
    // The word as it goes into the Word field; an empty text makes a word that only an empty
    // answer matches, as the last part of AnEmptyAnswerIsIgnored shows.
    QString text;
    // "T" makes the grading case-sensitive: with "Cat" stored as "T", typing "cat" is a miss and
    // the mask starts with "?".
    QString caseSensitive = QStringLiteral("F");
    // "F" keeps the letter pictures as they are after a miss, which the outcome shows as
    // hintLetters being std::nullopt rather than a string.
    QString showAlphabet = QStringLiteral("T");
};

// Gives each test real table files in a temporary folder and hands the same three Table objects to
// every SessionFlow it makes. The tests then read back what the flow stored, either through those
// tables or through cursors of their own.
class SessionFlowTest : public ::testing::Test {
protected:
    // The lesson's words, an empty results table and the new, unposted
    // session record, as the lesson tree leaves them; each lesson in files
    // of its own.
    void makeLesson(const QList<Word> &lessonWords)
    {
        // Counted before any file is opened, so each lesson's files carry a new number in front: a
        // test calling makeLesson twice works on "1words.db" and then on "2words.db", never on the
        // first lesson's records.
        ++lessons;
        openNew(words, QStringLiteral("words.db"), data::tables::words());
        for (const Word &w : lessonWords) {
            words.append();
            words.setString(field::Word, w.text);
            words.setString(field::Case_Sensitive, w.caseSensitive);
            words.setString(field::Show_Alphabet, w.showAlphabet);
            // Each word is posted at once, so the words table holds all of them in the given order
            // before the flow is made.
            words.post();
        }
        openNew(results, QStringLiteral("results.db"), data::tables::results());
        openNew(sessions, QStringLiteral("Testrslt.DB"), data::tables::testResults());
        // The session record is left being appended and not posted. The tests expect the flow to
        // post it at start, since Test_Size reads back right after start. Lesson_Number 4, set
        // here, turns up in both the results and the stored session record.
        sessions.append();
        sessions.setFloat(field::Lesson_Number, 4);
    }

    // Replaces any earlier flow, so a test can start a second lesson after makeLesson. The state
    // is checked as Starting before start(), so each test also checks the constructor's state.
    SessionFlow &start(bool test)
    {
        flow = std::make_unique<SessionFlow>(words, results, sessions, test);
        EXPECT_EQ(flow->state(), State::Starting);
        flow->start();
        return *flow;
    }

    // SessionFlow::answer returns std::nullopt when it does not take the answer. Here that is a
    // test failure, and a default outcome is returned so the rest of the test still runs and
    // reports its own mismatches.
    AnswerOutcome answer(const QString &typed)
    {
        const std::optional<AnswerOutcome> outcome = flow->answer(typed);
        EXPECT_TRUE(outcome.has_value()) << typed.toStdString();
        return outcome.value_or(AnswerOutcome{});
    }

    // A field of the stored session record, read by a cursor of its own.
    QString stored(const QString &field)
    {
        // A fresh cursor on the file reads only what was really posted, not what still waits in
        // the sessions table's buffer; first() is enough because each lesson's file holds one
        // session record, which storedSessionCount checks where it matters.
        data::Table t;
        t.setTableName(fileOf(QStringLiteral("Testrslt.DB")));
        t.open();
        t.first();
        return t.asString(field);
    }

    QString resultOf(const QString &word, const QString &field)
    {
        // locate also moves the results cursor to the record, so the read below takes that word's
        // field; on a miss the failure is reported and whatever record is current is read.
        EXPECT_TRUE(results.locate({field::Word}, {word})) << word.toStdString();
        return results.asString(field);
    }

    // The stored session records, read by a cursor of its own.
    int storedSessionCount() const
    {
        // Counts posted records only, which is how the tests tell a refused post of the session
        // record from a stored one.
        data::Table t;
        t.setTableName(fileOf(QStringLiteral("Testrslt.DB")));
        t.open();
        return t.recordCount();
    }

    // Another copy of the program counts one more right test answer to the
    // word, through a cursor of its own.
    void anotherCopyCountsARightAnswer(const QString &word)
    {
        // A second cursor on the results file, so the session's own results table still holds the
        // record as it read it before this write.
        data::Table other;
        other.setTableName(fileOf(QStringLiteral("results.db")));
        other.open();
        ASSERT_TRUE(other.locate({field::Word}, {word}));
        other.edit();
        // Raises the count on whatever the file holds now, e.g. an earlier result of 3 becomes 4.
        other.setFloat(field::Test_Num_Correct, other.asFloat(field::Test_Num_Correct) + 1);
        other.post();
    }

    // A results record the student has from earlier sessions.
    void earlierResult(const QString &word, double testNumCorrect)
    {
        // Posted before start, so the flow finds a record for the word and edits it instead of
        // appending one.
        results.append();
        results.setString(field::Word, word);
        results.setFloat(field::Test_Num_Correct, testNumCorrect);
        results.post();
    }

    test::TempDir dir;
    data::Table words;
    data::Table results;
    data::Table sessions;
    std::unique_ptr<SessionFlow> flow;

private:
    // Puts the lesson count in front of the name, e.g. the second lesson's session file is
    // "2Testrslt.DB" inside dir.
    QString fileOf(const QString &name) const { return dir.file(QString::number(lessons) + name); }
    void openNew(data::Table &table, const QString &name, const data::TableDef &def)
    {
        // Closed first because the table may still have the previous lesson's file open.
        table.close();
        // Creates an empty file with the given definition before the table is pointed at it and
        // opened.
        data::createTableFile(fileOf(name), def);
        table.setTableName(fileOf(name));
        table.open();
    }

    int lessons = 0;
};

// The three-word practice traced end to end: cat right, dog missed once and then mended, sun
// right, then a repeat round that asks dog alone.
TEST_F(SessionFlowTest, WorkedExampleCatDogSun)
{
    makeLesson({{"cat"}, {"dog"}, {"sun"}});
    SessionFlow &f = start(false);
    EXPECT_EQ(f.state(), State::Asking);
    // "3" is the lesson's word count, held in the record posted as the session starts.
    EXPECT_EQ(stored(field::Test_Size), "3"); // posted at the start

    AnswerOutcome cat = answer("cat");
    EXPECT_TRUE(cat.right);
    EXPECT_EQ(cat.word, "cat");
    EXPECT_EQ(cat.tryCount, 1);
    EXPECT_TRUE(cat.movedOn);
    // After a right answer the mask is empty and the hint string is empty but present, which hides
    // every letter picture again; nullopt would leave them alone.
    EXPECT_EQ(cat.letterMask, "");
    EXPECT_EQ(cat.hintLetters, QString()); // every letter picture hides
    EXPECT_EQ(cat.roundEnd, RoundEnd::None);

    AnswerOutcome miss = answer("dgo");
    EXPECT_FALSE(miss.right);
    EXPECT_EQ(miss.tryCount, 1);
    EXPECT_FALSE(miss.movedOn);
    EXPECT_EQ(miss.letterMask, "d??");
    EXPECT_EQ(miss.hintLetters, QString("DGO"));
    EXPECT_FALSE(miss.spellOut);
    EXPECT_EQ(f.state(), State::Retrying);

    // The try count includes the miss, so the mended answer is try 2.
    AnswerOutcome dog = answer("dog");
    EXPECT_TRUE(dog.right);
    EXPECT_EQ(dog.tryCount, 2);
    EXPECT_EQ(f.state(), State::Asking);

    // sun is the last word and dog was missed, so the round ends asking for a repeat round.
    AnswerOutcome sun = answer("sun");
    EXPECT_EQ(sun.roundEnd, RoundEnd::RepeatRound);
    EXPECT_EQ(f.state(), State::RoundOver);
    // Two right (cat, sun) and one wrong (dog); the mended second try of dog does not count as
    // right.
    EXPECT_EQ(f.engine().scoreText(), "+2 -1");
    // The first round's totals are stored before the student is told.
    EXPECT_EQ(stored(field::Last_Pract_Correct), "2");
    EXPECT_EQ(stored(field::Last_Pract_Wrong), "1");
    EXPECT_EQ(stored(field::Pract_Rounds), "1");
    // In RoundOver no answer is taken until the end is confirmed.
    EXPECT_FALSE(f.answer("sun").has_value()) << "no word is asked while the round's end is shown";

    // Confirming a RepeatRound end starts the repeat round on the missed words, leaving the words
    // cursor on dog.
    f.continueAfterRoundEnd();
    EXPECT_EQ(f.state(), State::Asking);
    EXPECT_TRUE(f.engine().RepeatRound());
    EXPECT_EQ(f.engine().MissedCount(), 0);
    EXPECT_EQ(words.asString(field::Word), "dog"); // the repeat round asks dog only

    // The repeat round has no misses left, so practice is done; the score is still the first
    // round's.
    AnswerOutcome again = answer("dog");
    EXPECT_EQ(again.roundEnd, RoundEnd::PracticeDone);
    EXPECT_EQ(f.engine().scoreText(), "+2 -1");
    f.continueAfterRoundEnd();
    EXPECT_EQ(f.state(), State::Closing);
    EXPECT_FALSE(f.answer("dog").has_value());

    // Only the first round of practice is counted. A practice stores no Test_Rounds, so that field
    // stays empty.
    EXPECT_EQ(stored(field::Pract_Rounds), "1");
    EXPECT_EQ(stored(field::Test_Rounds), "");
    const struct {
        QString word, correct, incorrect, last;
    } expected[] = {{"cat", "1", "", "T"}, {"dog", "", "1", "F"}, {"sun", "1", "", "T"}};
    for (const auto &e : expected) {
        SCOPED_TRACE(e.word.toStdString());
        EXPECT_EQ(resultOf(e.word, field::Pract_Num_Correct), e.correct);
        EXPECT_EQ(resultOf(e.word, field::Pract_Num_Incorrect), e.incorrect);
        EXPECT_EQ(resultOf(e.word, field::Last_Pract_Correct), e.last);
        EXPECT_EQ(resultOf(e.word, field::Repeat_Flag), "0");
        EXPECT_EQ(resultOf(e.word, field::Lesson_Number), "4");
    }
}

// A test over ten words with three answered wrong ("too", "fiv", "ate"), so the score is +7 -3.
TEST_F(SessionFlowTest, TestOfTenWordsWithSevenRight)
{
    const QStringList texts = {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};
    QList<Word> lesson;
    for (const QString &t : texts)
        lesson << Word{t};
    makeLesson(lesson);
    SessionFlow &f = start(true);
    const QStringList answers = {"one", "too", "three", "four", "fiv", "six", "seven", "ate", "nine", "ten"};
    for (int i = 0; i < answers.size(); ++i) {
        SCOPED_TRACE(texts[i].toStdString());
        const AnswerOutcome o = answer(answers[i]);
        EXPECT_EQ(o.word, texts[i]);
        EXPECT_EQ(o.right, answers[i] == texts[i]);
        // In a test a wrong answer moves on too, so each tryCount stays 1.
        EXPECT_TRUE(o.movedOn) << "every answer moves on";
        EXPECT_EQ(o.tryCount, 1);
        EXPECT_EQ(o.letterMask, "") << "no hints in a test";
        // A test gives no hints: hintLetters is nullopt, so the letter pictures are left as they
        // are.
        EXPECT_FALSE(o.hintLetters.has_value());
        EXPECT_FALSE(o.spellOut);
        // Only the tenth answer (i = 9) ends the round, with TestDone.
        EXPECT_EQ(o.roundEnd, i + 1 < answers.size() ? RoundEnd::None : RoundEnd::TestDone);
    }
    EXPECT_EQ(f.state(), State::RoundOver);
    EXPECT_EQ(f.engine().scoreText(), "+7 -3");
    // A test's totals are stored once the student has confirmed its end.
    EXPECT_EQ(stored(field::Test_Rounds), "");
    f.continueAfterRoundEnd();
    EXPECT_EQ(f.state(), State::Closing);
    EXPECT_EQ(stored(field::Test_Size), "10");
    EXPECT_EQ(stored(field::Last_Test_Correct), "7");
    EXPECT_EQ(stored(field::Test_Rounds), "1");
    EXPECT_EQ(stored(field::Pract_Rounds), "");
    // "fiv" for five is stored as a wrong test answer.
    EXPECT_EQ(resultOf("five", field::Test_Num_Incorrect), "1");
    EXPECT_EQ(resultOf("five", field::Last_Test_Correct), "F");
}

// A screen reader is told what the window shows after each answer: right,
// wrong with the try count and the letters, the next word, the round's end.
TEST_F(SessionFlowTest, AScreenReaderIsToldWhatEachAnswerDid)
{
    // The third word shows no letter pictures, so its miss below is said without "Letters to use".
    makeLesson({{"cat"}, {"dog"}, {"it's", "F", "F"}});
    start(false);
    const struct {
        QString typed, said;
    } practice[] = {
        {"cat", "Right! Next word."},
        {"dgo", "Wrong, try 1. Letters in place: d, blank, blank. Letters to use: D, G, O."},
        {"do g", "Wrong, try 2. Letters in place: d, o, blank. Letters to use: D, G, O."},
        {"dog", "Right! Next word."},
        {"its", "Wrong, try 1. Letters in place: i, t, blank, blank."},
        {"it's", "Right! You have completed this round of practice but missed some words which will be repeated."},
    };
    // answerText takes the outcome and whether it came from a test. In "do g" against "dog" the d
    // and the o stand in place and the space does not match the g, giving "d, o, blank". "its"
    // against "it's" keeps i and t and leaves two blanks: the s stands where the apostrophe is,
    // and the fourth place is empty.
    for (const auto &step : practice)
        EXPECT_EQ(session::answerText(answer(step.typed), false), step.said) << step.typed.toStdString();

    makeLesson({{"one"}, {"two"}});
    start(true);
    // In a test a wrong answer ("won" for one) is only acknowledged, never judged aloud.
    EXPECT_EQ(session::answerText(answer("won"), true), "Answer taken. Next word.");
    EXPECT_EQ(session::answerText(answer("two"), true), "Answer taken. You have completed this Test. Good By!");
}

// Practice on house: two plain misses, two misses that spell the word out, then the right answer
// on try 5, which spells nothing.
TEST_F(SessionFlowTest, TheWordIsSpelledOutFromTheThirdMissOn)
{
    makeLesson({{"house"}, {"tree"}});
    SessionFlow &f = start(false);
    const struct {
        const char *typed;
        bool right, spellOut;
    } tries[] = {
        {"hose", false, false}, {"huose", false, false}, {"howse", false, true}, {"hous", false, true},
        {"house", true, false},
    };
    int tryCount = 0;
    for (const auto &t : tries) {
        SCOPED_TRACE(t.typed);
        const AnswerOutcome o = answer(t.typed);
        EXPECT_EQ(o.word, "house");
        EXPECT_EQ(o.right, t.right);
        // The try count rises with each answer to the same word, the right one included.
        EXPECT_EQ(o.tryCount, ++tryCount);
        EXPECT_EQ(o.spellOut, t.spellOut);
        EXPECT_EQ(f.state(), t.right ? State::Asking : State::Retrying);
    }
    // "tre" misses tree, and its count is 1, not 6.
    EXPECT_EQ(answer("tre").tryCount, 1) << "the count starts again with the next word";
}

// Four words, with fish missed in the first two rounds, so three rounds run before practice is
// done.
TEST_F(SessionFlowTest, RepeatRoundsAskOnlyTheMissedWordsUntilARoundHasNoMisses)
{
    makeLesson({{"cat"}, {"dog"}, {"sun"}, {"fish"}});
    SessionFlow &f = start(false);
    // Each word's first answer; a miss is mended at the next try. Returns
    // the words asked and how the round ended.
    const auto round = [&](const QList<std::pair<QString, QString>> &asked) {
        QStringList seen;
        RoundEnd end = RoundEnd::None;
        for (const auto &[word, typed] : asked) {
            AnswerOutcome o = answer(typed);
            seen << o.word;
            if (!o.right)
                o = answer(word);
            EXPECT_TRUE(o.right) << word.toStdString();
            end = o.roundEnd;
        }
        return std::pair{seen, end};
    };
    // dog and fish are missed in the first round.
    const auto [first, firstEnd] =
        round({{"cat", "cat"}, {"dog", "dgo"}, {"sun", "sun"}, {"fish", "fsh"}});
    EXPECT_EQ(first, QStringList({"cat", "dog", "sun", "fish"}));
    EXPECT_EQ(firstEnd, RoundEnd::RepeatRound);
    f.continueAfterRoundEnd();

    // Only dog and fish are asked; fish is missed again, so another repeat round follows.
    const auto [second, secondEnd] = round({{"dog", "dog"}, {"fish", "fihs"}});
    EXPECT_EQ(second, QStringList({"dog", "fish"}));
    EXPECT_EQ(secondEnd, RoundEnd::RepeatRound);
    // One word was missed in this round: fish.
    EXPECT_EQ(f.engine().MissedCount(), 1);
    // Repeat_Flag is "1" on the word missed in the latest round and "0" on the one answered right.
    EXPECT_EQ(resultOf("fish", field::Repeat_Flag), "1");
    EXPECT_EQ(resultOf("dog", field::Repeat_Flag), "0");
    f.continueAfterRoundEnd();

    const auto [third, thirdEnd] = round({{"fish", "fish"}});
    EXPECT_EQ(third, QStringList({"fish"}));
    EXPECT_EQ(thirdEnd, RoundEnd::PracticeDone);
    // The score is the first round's: cat and sun right, dog and fish wrong.
    EXPECT_EQ(f.engine().scoreText(), "+2 -2") << "later rounds change no score";
    EXPECT_EQ(stored(field::Pract_Rounds), "1") << "later rounds leave the session record alone";
    // fish's miss in the second round adds nothing to its incorrect count.
    EXPECT_EQ(resultOf("fish", field::Pract_Num_Incorrect), "1");
    EXPECT_EQ(resultOf("fish", field::Repeat_Flag), "0");
}

TEST_F(SessionFlowTest, HintsAfterAPracticeMiss)
{
    // Each case is a one-word lesson missed once, with the mask and hint letters expected after
    // that miss.
    const struct {
        Word word;
        const char *typed;
        const char *mask;
        std::optional<QString> letters;
    } cases[] = {
        {{"house"}, "horse", "ho?se", QString("EHOSU")},
        {{"house"}, "hose", "ho???", QString("EHOSU")},
        {{"Apple"}, "aple", "ap???", QString("AELP")},
        {{"Cat", "T"}, "cat", "?at", QString("ACT")},
        {{"dog", "F", "F"}, "dgo", "d??", std::nullopt}, // the pictures stay as they are
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.word.text.toStdString() + " / " + c.typed);
        // A new lesson per case, so each starts on its own word with no earlier tries.
        makeLesson({c.word});
        start(false);
        const AnswerOutcome o = answer(c.typed);
        EXPECT_FALSE(o.right);
        EXPECT_EQ(o.letterMask, c.mask);
        EXPECT_EQ(o.hintLetters, c.letters);
    }
}

// Before grading, the answer is trimmed at both ends and each run of spaces and tabs inside
// becomes one space; the normalised text is what is stored as Last_Response.
TEST_F(SessionFlowTest, TheAnswerIsGradedAsNormalised)
{
    makeLesson({{"ice cream"}, {"Cat"}, {"Dog", "T"}});
    start(false);
    const AnswerOutcome o = answer("  ice   cream \t");
    EXPECT_EQ(o.answer, "ice cream");
    EXPECT_TRUE(o.right);
    EXPECT_EQ(resultOf("ice cream", field::Last_Response), "ice cream");
    // "Cat" is not case-sensitive, so "CAT" is right; "Dog" is case-sensitive, so "dog" is wrong.
    EXPECT_TRUE(answer("CAT").right);
    EXPECT_FALSE(answer("dog").right) << "case-sensitive";
}

// Made without start(), so the state is still Starting and the first answer is refused.
TEST_F(SessionFlowTest, NoAnswerIsTakenBeforeTheStartOrAfterClosing)
{
    makeLesson({{"cat"}, {"dog"}});
    flow = std::make_unique<SessionFlow>(words, results, sessions, false);
    EXPECT_FALSE(flow->answer("cat").has_value());
    flow->start();
    // A practice miss, stored before the session is closed.
    answer("kat");
    flow->close();
    EXPECT_EQ(flow->state(), State::Closing);
    EXPECT_FALSE(flow->takesAnswers());
    EXPECT_FALSE(flow->answer("cat").has_value());
    // Only cat's record exists, holding the miss; closing counts no round.
    EXPECT_EQ(results.recordCount(), 1);
    EXPECT_EQ(resultOf("cat", field::Last_Response), "kat");
    EXPECT_EQ(stored(field::Pract_Rounds), "") << "a session closed early stores no totals";
}

// Empty or blank answers, in practice and in a test, before any answer and while a miss is mended:
// none is graded, counted as a try or stored.
TEST_F(SessionFlowTest, AnEmptyAnswerIsIgnored)
{
    for (const bool test : {false, true}) {
        for (const char *typed : {"", "   ", " \t "}) {
            SCOPED_TRACE(std::string(test ? "test" : "practice") + " '" + typed + "'");
            makeLesson({{"cat"}, {"dog"}});
            SessionFlow &f = start(test);
            EXPECT_FALSE(f.answer(typed).has_value());
            EXPECT_EQ(f.state(), State::Asking);
            EXPECT_EQ(f.engine().TryCount(), 0);
            EXPECT_EQ(results.recordCount(), 0);
            EXPECT_EQ(f.engine().scoreText(), "+0 -0");
            // In a test the miss moves on, so mending is only tried in practice.
            const AnswerOutcome miss = answer("kat");
            EXPECT_EQ(miss.word, "cat");
            EXPECT_EQ(miss.tryCount, 1);
            if (!test) {
                EXPECT_FALSE(f.answer(typed).has_value()) << "nor while a missed word is mended";
                // TryCount stays at the miss's 1, so the right answer is try 2.
                EXPECT_EQ(f.engine().TryCount(), 1);
                EXPECT_EQ(answer("cat").tryCount, 2);
            }
        }
    }
    // A word stored empty can only be answered by an empty answer, so that
    // one is taken.
    makeLesson({{""}, {"dog"}});
    // The empty word is asked first; the empty answer matches it and moves on.
    start(false);
    const AnswerOutcome empty = answer("");
    EXPECT_TRUE(empty.right);
    EXPECT_TRUE(empty.movedOn);
}

// Another copy of the program writes the student's record between this
// session's read and its post, once or every time: the refused post is
// dropped and made again over the record as it is then; a second refusal
// leaves the other copy's counts alone and the session goes on.
TEST_F(SessionFlowTest, APostRefusedOverAnotherCopysWriteIsMadeOnceMore)
{
    // With one write by the other copy: 3 earlier, plus 1 from the other copy, plus 1 from this
    // session's repeated post gives 5, saved. With two writes: 3 plus 2 from the other copy gives
    // 5, and this session's count is dropped, not saved.
    const struct {
        int otherWrites;
        bool saved;
        const char *catCorrect;
    } cases[] = {{1, true, "5"}, {2, false, "5"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.otherWrites);
        makeLesson({{"cat"}, {"dog"}});
        earlierResult("cat", 3);
        SessionFlow &f = start(true);
        // The hook is registered with this object, which goes out of scope at the end of each
        // case.
        QObject hookLifetime;
        int writesLeft = c.otherWrites;
        results.beforePost(&hookLifetime, [&] {
            // Fires before each post of cat's record while writes are left. The first post, and
            // with two writes the repeated one too, meets a record changed on the file.
            if (writesLeft > 0 && results.asString(field::Word) == "cat") {
                --writesLeft;
                anotherCopyCountsARightAnswer("cat");
            }
        });
        const AnswerOutcome cat = answer("cat");
        // All of the other copy's writes were used, so cat's post was tried as often as the case
        // sets.
        EXPECT_EQ(writesLeft, 0);
        EXPECT_TRUE(cat.right);
        EXPECT_TRUE(cat.movedOn);
        EXPECT_EQ(cat.saved, c.saved);
        // Saved or not, the results table is back to browsing.
        EXPECT_EQ(results.state(), data::Table::State::Browse) << "no edit is left pending";
        EXPECT_EQ(resultOf("cat", field::Test_Num_Correct), c.catCorrect);

        const AnswerOutcome dog = answer("dog");
        EXPECT_TRUE(dog.saved) << "later answers are stored as usual";
        EXPECT_EQ(dog.roundEnd, RoundEnd::TestDone);
        // true means the test's totals were stored.
        EXPECT_TRUE(f.continueAfterRoundEnd());
        EXPECT_EQ(resultOf("dog", field::Test_Num_Correct), "1");
        EXPECT_EQ(resultOf("cat", field::Test_Num_Correct), c.catCorrect);
        // The session's tally counts cat as right even when cat's results record kept only the
        // other copy's counts.
        EXPECT_EQ(stored(field::Last_Test_Correct), "2");
        EXPECT_EQ(stored(field::Test_Rounds), "1");
    }
}

// A full disk while an answer is stored: the answer is graded and the
// session goes on without it; nothing is left pending, and the next answer,
// on a disk with room again, is stored once.
TEST_F(SessionFlowTest, AnAnswerThatCannotBeStoredIsLeftOutAndTheSessionGoesOn)
{
    // Runs once for practice and once for a test.
    for (const bool test : {false, true}) {
        SCOPED_TRACE(test ? "test" : "practice");
        makeLesson({{"cat"}, {"dog"}});
        SessionFlow &f = start(test);
        std::optional<AnswerOutcome> cat;
        {
            // The disk is full only while this object lives, so the answer inside the block meets
            // a full disk and the next one has room.
            FullDisk full;
            cat = f.answer("cat");
        }
        ASSERT_TRUE(cat.has_value());
        EXPECT_FALSE(cat->saved);
        EXPECT_TRUE(cat->right);
        EXPECT_TRUE(cat->movedOn);
        EXPECT_EQ(results.state(), data::Table::State::Browse) << "no edit is left pending";
        // cat's results record was never written.
        EXPECT_EQ(results.recordCount(), 0);

        // The same answer again goes to the next word, not to cat once more.
        const AnswerOutcome again = answer("cat");
        EXPECT_EQ(again.word, "dog");
        EXPECT_TRUE(again.saved);
        EXPECT_FALSE(results.locate({field::Word}, {"cat"}));
        // "cat" typed for dog is a miss, counted in the practice or the test field as the mode
        // says.
        EXPECT_EQ(resultOf("dog", test ? field::Test_Num_Incorrect : field::Pract_Num_Incorrect), "1");
        EXPECT_EQ(results.recordCount(), 1);
        // The score still counts the unstored right answer to cat.
        EXPECT_EQ(f.engine().scoreText(), "+1 -1");
    }
}

// The session record cannot be stored at the start, or at the end: the
// session goes on, no edit is left pending, and the record is stored whole
// at its next write.
TEST_F(SessionFlowTest, ASessionRecordThatCannotBeStoredIsStoredAtItsNextWrite)
{
    makeLesson({{"cat"}, {"dog"}});
    // Constructed in place so that start() meets a full disk; it is reset right after.
    std::optional<FullDisk> full(std::in_place);
    SessionFlow &f = start(true);
    full.reset();
    EXPECT_EQ(f.state(), State::Asking);
    EXPECT_EQ(sessions.state(), data::Table::State::Browse);
    // The session record posted at start was not stored.
    EXPECT_EQ(storedSessionCount(), 0);
    answer("cat");
    answer("dgo");
    // The end of the test writes the whole record at once, fields set at start included.
    EXPECT_TRUE(f.continueAfterRoundEnd());
    EXPECT_EQ(storedSessionCount(), 1);
    EXPECT_EQ(stored(field::Test_Size), "2");
    EXPECT_EQ(stored(field::Lesson_Number), "4");
    // "dgo" missed dog, so one of two is right.
    EXPECT_EQ(stored(field::Last_Test_Correct), "1");
    EXPECT_EQ(stored(field::Test_Rounds), "1");

    // A second lesson with new files: its start posts the session record, but its end meets a full
    // disk.
    makeLesson({{"cat"}});
    SessionFlow &g = start(true);
    EXPECT_EQ(answer("cat").roundEnd, RoundEnd::TestDone);
    full.emplace();
    // false means the end write was refused; the state still moves on to Closing.
    EXPECT_FALSE(g.continueAfterRoundEnd());
    full.reset();
    EXPECT_EQ(g.state(), State::Closing);
    EXPECT_EQ(sessions.state(), data::Table::State::Browse) << "no edit is left pending";
    // The record as posted at start stays, with its size but no test round.
    EXPECT_EQ(stored(field::Test_Size), "1");
    EXPECT_EQ(stored(field::Test_Rounds), "");
    // The results record was written before the disk filled.
    EXPECT_EQ(resultOf("cat", field::Test_Num_Correct), "1");
}

// A session left before its round ends keeps the score of what was
// answered, without counting a round.
TEST_F(SessionFlowTest, ASessionLeftEarlyStoresTheScoreOfWhatWasAnswered)
{
    // Each case answers some words, confirms any round end and then closes the session early.
    const struct {
        const char *name;
        bool test;
        QStringList typed;
        bool repeatRound; // the first round is over and its end confirmed
        const char *practRight, *practWrong, *practRounds, *testRight;
    } cases[] = {
        {"practice, half-way", false, {"cat", "dgo", "dog"}, false, "1", "1", "", ""},
        {"practice, mending a miss", false, {"cat", "dgo"}, false, "1", "1", "", ""},
        {"test, half-way", true, {"cat", "dgo"}, false, "", "", "", "1"},
        {"nothing answered", false, {}, false, "", "", "", ""},
        {"practice, in a repeat round", false, {"cat", "dgo", "dog", "sun", "dgo"}, true, "2", "1", "1", ""},
    };
    // The repeat-round case answers cat, dgo, dog and sun, confirms the end, then misses dog
    // again. The first round's 2 right, 1 wrong and 1 round stay as stored, and the repeat round
    // adds nothing.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        makeLesson({{"cat"}, {"dog"}, {"sun"}});
        SessionFlow &f = start(c.test);
        for (const QString &t : c.typed) {
            // A round end is confirmed so the repeat-round case can go on into its second round.
            if (answer(t).roundEnd != RoundEnd::None)
                f.continueAfterRoundEnd();
        }
        EXPECT_EQ(f.engine().RepeatRound(), c.repeatRound);
        // true means the record was stored.
        EXPECT_TRUE(f.close());
        // There is one record, because closing writes over the record posted at start instead of
        // adding one.
        EXPECT_EQ(storedSessionCount(), 1);
        EXPECT_EQ(stored(field::Test_Size), "3");
        EXPECT_EQ(stored(field::Last_Pract_Correct), c.practRight);
        EXPECT_EQ(stored(field::Last_Pract_Wrong), c.practWrong);
        EXPECT_EQ(stored(field::Pract_Rounds), c.practRounds);
        EXPECT_EQ(stored(field::Last_Test_Correct), c.testRight);
        // No case finishes a test round, so no test round is stored, even in the test case that
        // answered words.
        EXPECT_EQ(stored(field::Test_Rounds), "");
        EXPECT_EQ(sessions.state(), data::Table::State::Browse);
    }
}

// The announcement adds what to click, the message is the text alone, and RoundEnd::None has
// neither.
TEST(RoundEndTexts, AnnouncementAndMessageOfEachEnd)
{
    const struct {
        RoundEnd end;
        const char *announcement;
        const char *message;
    } cases[] = {
        {RoundEnd::TestDone, "You have completed this Test. Click OK to return to the main program window.",
         "You have completed this Test. Good By!"},
        {RoundEnd::PracticeDone,
         "You have completed this round of practice. Click OK to return to the main program window.",
         "You have completed this round of practice."},
        {RoundEnd::RepeatRound,
         "You have completed this round of practice but missed some words which will be repeated. Click OK to "
         "continue.",
         "You have completed this round of practice but missed some words which will be repeated."},
        {RoundEnd::None, "", ""},
    };
    for (const auto &c : cases) {
        // The literals are plain ASCII, so fromLatin1 gives the same text.
        EXPECT_EQ(session::roundEndAnnouncement(c.end), QString::fromLatin1(c.announcement));
        EXPECT_EQ(session::roundEndMessage(c.end), QString::fromLatin1(c.message));
    }
}

} // namespace
