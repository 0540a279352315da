#pragma once

#include <QString>

#include <set>

namespace vordana::data {
class Table;
class TDataModule1;
} // namespace vordana::data

namespace vordana::session {

// Why a session must not start over the data module's tables, in words for
// the student; empty when it may start. A session starts only when the
// result table is the logged-in student's own file, the word table is the
// chosen lesson's own file, and the lesson has words.
QString startProblem(const data::TDataModule1 &dm);

// The current phrase of a praise or reproof table with the student's name
// put in; the table then moves on to its next phrase, after the last back
// to the first.
QString takePhrase(data::Table &phrases, const QString &firstName);

// The bookkeeping of one session over the word table: counters, rounds,
// the student's results records and the session record. SessionFlow
// decides when each step happens; this class grades and writes.
class SessionEngine {
public:
    // A new session, test or practice: counters cleared, first round.
    SessionEngine(data::Table &words, data::Table &results, data::Table &sessionRecord, bool test);

    // Stores the word count in the session record, posts it, and goes to the
    // first word.
    void start();

    // Grades the answer against the current word and records it in the
    // student's results record; true when it is right.
    bool CheckAnswer(const QString &answer);
    // To the next word to ask: in a repeat round only words missed in the
    // round before.
    void moveOn();
    // The word table is past its last word: the round is over.
    bool roundOver() const;

    // End of a test: the session record gets its totals.
    void finishTest();
    // End of a practice round: the first round's totals go into the session
    // record; later rounds leave it alone.
    void finishPracticeRound();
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

    data::Table &words_;
    data::Table &results_;
    data::Table &session_;
    bool test_ = false;
    int tryCount_ = 0;
    int rightCount_ = 0;
    int wrongCount_ = 0;
    int missedCount_ = 0;
    bool repeatRound_ = false;
    // Word table positions missed at the first try in this round, and those
    // the current repeat round asks. Kept here rather than read back from
    // the results records, which two copies of one word text share.
    std::set<int> missed_;
    std::set<int> asking_;
};

} // namespace vordana::session
