#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace vordana::data {
class Table;
class CurrentLesson;
class CurrentStudent;
} // namespace vordana::data

namespace vordana::session {

// Why a session must not start over the shared tables, in words for
// the student; empty when it may start. A session starts only when the
// result table is the logged-in student's own file, the word table is the
// chosen lesson's own file, and the lesson has words.
QString startProblem(const data::CurrentLesson &currentLesson, const data::CurrentStudent &currentStudent);

// The current phrase of a praise or reproof table with the student's name
// put in; the table then moves on to its next phrase, after the last back
// to the first.
QString takePhrase(data::Table &phrases, const QString &firstName);

// How an answer was graded and whether its record was stored.
struct Graded {
    bool right = false;
    bool saved = false;
};

// The bookkeeping of one session over the word table: counters, rounds,
// the student's results records and the session record. SessionFlow
// decides when each step happens; this class grades and writes.
//
// Every write is made from the record as it is stored at that moment. A
// post that is refused (another copy of the program changed the record
// since it was read, the disk is full) is dropped and made once more over
// the record read again; if that fails too, the write is left out and the
// caller hears of it. No edit is ever left pending, and an answer is
// counted at most once.
class SessionEngine {
public:
    // A new session, test or practice: counters cleared, first round.
    SessionEngine(data::Table &words, data::Table &results, data::Table &sessionRecord, bool test);

    // Stores the word count in the session record, posts it, and goes to the
    // first word. A session record that cannot be stored now is stored whole
    // at its next write.
    void start();

    // Grades the answer against the current word and records it in the
    // student's results record.
    Graded CheckAnswer(const QString &answer);
    // To the next word to ask: in a repeat round only words missed in the
    // round before.
    void moveOn();
    // The word table is past its last word: the round is over.
    bool roundOver() const;

    // End of a test: the session record gets its totals. False when they
    // could not be stored.
    bool finishTest();
    // End of a practice round: the first round's totals go into the session
    // record; later rounds leave it alone. False when they could not be
    // stored.
    bool finishPracticeRound();
    // The session is left before its totals were stored: the score of what
    // was answered goes into the session record, without a round. False
    // when it could not be stored.
    bool storeScoreSoFar();
    // Goes to the first word missed in the round just ended.
    void startRepeatRound();

    bool SessionIsTest() const { return test_; }
    int TryCount() const { return tryCount_; }
    int RightCount() const { return rightCount_; }
    int WrongCount() const { return wrongCount_; }
    int MissedCount() const { return missedCount_; }
    bool RepeatRound() const { return repeatRound_; }
    // "+right -wrong".
    QString scoreText() const;

private:
    void skipWordsNotMissed();
    void recordAnswer(const QString &answer, bool right);
    bool writeSession(const std::function<void()> &change);

    data::Table &words_;
    data::Table &results_;
    data::Table &session_;
    bool test_ = false;
    int tryCount_ = 0;
    int rightCount_ = 0;
    int wrongCount_ = 0;
    int missedCount_ = 0;
    bool repeatRound_ = false;
    // The session record as the lesson tree filled it, to store it anew
    // while it is not stored; and whether it is, and with its totals.
    std::vector<std::pair<QString, QVariant>> sessionFields_;
    bool sessionStored_ = false;
    // The totals (or the score so far) have had their write.
    bool totalsDone_ = false;
    // Word table positions missed at the first try in this round, and those
    // the current repeat round asks. Kept here rather than read back from
    // the results records, which two copies of one word text share.
    std::set<int> missed_;
    std::set<int> asking_;
};

} // namespace vordana::session
