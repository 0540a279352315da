/*
 * Carries one session through its states: Starting, then Asking or Retrying while answers are
 * taken, RoundOver after the last word of a round, and Closing at the end. Grading and record
 * writing are left to SessionEngine. The window calls answer for each submission. When an outcome
 * carries a RoundEnd, the window shows it and then calls continueAfterRoundEnd; close may come in
 * any state. The file also supplies the student's texts for round ends and failed writes.
 */
#include "sessionflow.h"

#include "answerrules.h"
#include "data/fieldnames.h"
#include "data/table.h"

namespace vordana::session {
namespace {

struct RoundEndTexts {
    const char *announcement;
    const char *message;
};

// The announcement is spoken by a narrator and the message is shown for confirmation.
// RoundEnd::None yields two empty texts.
RoundEndTexts textsOf(RoundEnd end)
{
    switch (end) {
    case RoundEnd::TestDone:
        return {"You have completed this Test. Click OK to return to the main program window.",
                "You have completed this Test. Good By!"};
    case RoundEnd::PracticeDone:
        return {"You have completed this round of practice. Click OK to return to the main program window.",
                "You have completed this round of practice."};
    case RoundEnd::RepeatRound:
        return {"You have completed this round of practice but missed some words which will be repeated. Click OK "
                "to continue.",
                "You have completed this round of practice but missed some words which will be repeated."};
    case RoundEnd::None:
        break;
    }
    return {"", ""};
}

} // namespace

QString roundEndAnnouncement(RoundEnd end)
{
    return QString::fromLatin1(textsOf(end).announcement);
}

QString roundEndMessage(RoundEnd end)
{
    return QString::fromLatin1(textsOf(end).message);
}

QString answerNotSavedMessage()
{
    return QStringLiteral("Sorry, your answer could not be saved. Please tell your teacher. Then go on with the "
                          "lesson.");
}

QString scoreNotSavedMessage()
{
    return QStringLiteral("Sorry, your score for this lesson could not be saved. Please tell your teacher.");
}

SessionFlow::SessionFlow(data::Table &words, data::Table &results, data::Table &sessionRecord, bool test,
                         const QString &language)
    : words_(words), language_(language), engine_(words, results, sessionRecord, test)
{
}

void SessionFlow::start()
{
    engine_.start();
    state_ = State::Asking;
}

std::optional<AnswerOutcome> SessionFlow::answer(const QString &typed)
{
    // Starting, RoundOver and Closing give nullopt, so a stray Enter after the round has ended
    // does nothing.
    if (!takesAnswers())
        return std::nullopt;
    const bool test = engine_.SessionIsTest();
    AnswerOutcome outcome;
    // The normalized text is the one graded, stored and shown back in the answer box.
    outcome.answer = normalizeAnswer(typed);
    outcome.word = words_.asString(field::Word);
    // An empty answer is a slip of the finger, not a try; only a word
    // stored empty takes it, or that word could never be answered.
    if (outcome.answer.isEmpty() && !outcome.word.isEmpty())
        return std::nullopt;
    const Graded graded = engine_.CheckAnswer(outcome.answer);
    outcome.right = graded.right;
    outcome.saved = graded.saved;
    outcome.tryCount = engine_.TryCount();

    // A practice word stays until it is spelled right; its hints help.
    if (!test && !outcome.right) {
        // A wrong practice answer leaves the word current. The outcome returns here without
        // moveOn, and the window asks the same word again.
        outcome.letterMask = letterMask(outcome.answer, outcome.word, words_.asString(field::Case_Sensitive));
        if (words_.asString(field::Show_Alphabet) != QLatin1String("F"))
            outcome.hintLetters = hintLetters(outcome.word, language_);
        // A tryCount of 3 means this is the third answer to the word in this round, after two
        // earlier misses.
        outcome.spellOut = outcome.tryCount >= 3;
        state_ = State::Retrying;
        return outcome;
    }

    // Reached on every test answer and on each right practice answer.
    outcome.movedOn = true;
    if (!test)
        outcome.hintLetters = QString();
    engine_.moveOn();
    if (!engine_.roundOver()) {
        state_ = State::Asking;
        return outcome;
    }
    state_ = State::RoundOver;
    if (test) {
        roundEnd_ = RoundEnd::TestDone;
    } else {
        // Practice totals are written here at the round's end. A test's totals wait for
        // continueAfterRoundEnd, after the student has confirmed the end.
        const bool totalsSaved = engine_.finishPracticeRound();
        // A failed totals write is folded into saved, so the student is told together with the
        // answer.
        outcome.saved = outcome.saved && totalsSaved;
        // Misses in this round, repeat rounds included, lead to yet another repeat round.
        roundEnd_ = engine_.MissedCount() == 0 ? RoundEnd::PracticeDone : RoundEnd::RepeatRound;
    }
    outcome.roundEnd = roundEnd_;
    return outcome;
}

bool SessionFlow::continueAfterRoundEnd()
{
    // In any other state this does nothing and reports success.
    if (state_ != State::RoundOver)
        return true;
    bool saved = true;
    switch (roundEnd_) {
    case RoundEnd::TestDone:
        saved = engine_.finishTest();
        state_ = State::Closing;
        break;
    case RoundEnd::RepeatRound:
        engine_.startRepeatRound();
        state_ = State::Asking;
        break;
    case RoundEnd::PracticeDone:
    case RoundEnd::None:
        state_ = State::Closing;
        break;
    }
    // Cleared so that no stale end is read once the state has moved on.
    roundEnd_ = RoundEnd::None;
    return saved;
}

bool SessionFlow::close()
{
    // A session never started, or one already closing, has nothing to store.
    const bool running = state_ != State::Starting && state_ != State::Closing;
    // Set first, so a second close returns true without writing.
    state_ = State::Closing;
    return !running || engine_.storeScoreSoFar();
}

} // namespace vordana::session
