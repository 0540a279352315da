#pragma once

#include <QString>

// What a screen reader says of each step of a session: what a pupil who
// sees the window reads from it. The session window hands these texts to
// the accessibility layer; they are not shown.
namespace vordana::session {

struct AnswerOutcome;

// At the start: the mode and what to do.
QString sessionStartText(bool test);

// After an answer: right, or wrong with the try count, the letters in
// place and the letters shown; in a test only that the answer is taken;
// and the round's end when the answer ended it.
QString answerText(const AnswerOutcome &outcome, bool test);

// When a repeat round starts.
QString repeatRoundText();

} // namespace vordana::session
