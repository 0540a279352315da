#pragma once

#include "sessionengine.h"

#include <QString>

#include <optional>

namespace vordana::data {
class Table;
}

namespace vordana::session {

// How an answer ended its round, if it did.
enum class RoundEnd {
    None,         // the round goes on
    TestDone,     // the test has asked every word
    PracticeDone, // a practice round without misses: the session is over
    RepeatRound,  // a practice round with misses: those words come again
};

// What one answer did, for the session window to show and play.
struct AnswerOutcome {
    QString answer;   // as graded: trimmed, every run of spaces made one
    QString word;     // the word it was graded against
    bool right = false;
    int tryCount = 0; // answers to this word in this round, this one included
    // The letter mask to show: after a wrong practice answer the letters the
    // student has in place, else empty.
    QString letterMask;
    // The capitals whose letter pictures show, the others hide; none: the
    // pictures stay as they are.
    std::optional<QString> hintLetters;
    // Practice, wrong from the third try on: the word is spelled out.
    bool spellOut = false;
    // The session went on to the next word (or past the last one).
    bool movedOn = false;
    RoundEnd roundEnd = RoundEnd::None;
    // The answer, and the round's totals it led to, are stored; false when
    // a write failed twice and the student is to be told.
    bool saved = true;
};

// The course of one practice or test session over the word table: which
// word is asked, what an answer leads to, when a round ends and what
// follows it. It has no window; the session window shows and plays what
// each step returns, and SessionEngine grades and writes the records.
class SessionFlow {
public:
    enum class State {
        Starting,  // the window is up, no word asked yet
        Asking,    // a word is asked for the first time in this round
        Retrying,  // practice: the word was missed and is asked again
        RoundOver, // every word of the round is answered; the end is shown
        Closing,   // the session is over or given up; no more answers
    };

    // language: the lesson's espeak-ng language tag, for the order of the
    // hint letters.
    SessionFlow(data::Table &words, data::Table &results, data::Table &sessionRecord, bool test,
                const QString &language = QString());

    // Stores the word count in the session record, posts it and asks the
    // first word.
    void start();
    // The one entry for an answer: grades and records it, goes on to the
    // next word (a test after every answer, practice after a right one, a
    // repeat round only to words missed in the round before) and ends the
    // round after its last word; a practice round's totals are stored then.
    // Nothing while no word is asked, nor for an empty answer (a slip of
    // the finger) unless the word itself is empty.
    std::optional<AnswerOutcome> answer(const QString &typed);
    // The end of the round has been shown to the student: a test stores its
    // totals and closes, a practice with misses starts its repeat round,
    // one without closes. False when the test's totals could not be stored.
    bool continueAfterRoundEnd();
    // Ends the session at once, at any point. A session left before its
    // totals were stored stores the score of what was answered, without a
    // round; false when that could not be stored.
    bool close();

    State state() const { return state_; }
    bool takesAnswers() const { return state_ == State::Asking || state_ == State::Retrying; }
    const SessionEngine &engine() const { return engine_; }

private:
    data::Table &words_;
    QString language_;
    SessionEngine engine_;
    State state_ = State::Starting;
    RoundEnd roundEnd_ = RoundEnd::None;
};

// What the narrator of a spoken lesson says at the end of a round.
QString roundEndAnnouncement(RoundEnd end);
// The message the student confirms at the end of a round.
QString roundEndMessage(RoundEnd end);
// What the student is told when an answer could not be stored; the session
// goes on.
QString answerNotSavedMessage();
// What the student is told when the score of the session could not be
// stored.
QString scoreNotSavedMessage();

} // namespace vordana::session
