#pragma once

#include <QString>
#include <QStringList>

// The plain rules of a session: how an answer is cleaned and graded, what
// the hints show and how the narrator's texts are formed.
namespace vordana::session {

// Removes characters of code 32 or less from both ends.
QString trimControls(const QString &text);

// The answer as it is graded: trimmed, at most 255 characters, and every
// run of spaces made a single space (only the space character).
QString normalizeAnswer(const QString &answer);

// The text with every typographic apostrophe (’) as the plain one ('):
// keyboards and word processors give either, and both mean the same.
QString plainApostrophes(const QString &text);

// Equal texts, whichever apostrophe each holds; exact when caseSensitive is
// "T", else after upper-casing both.
bool WordsMatch(const QString &answer, const QString &word, const QString &caseSensitive);

// Upper case in the user's locale.
QString upper(const QString &text);

// One character per letter of the word: the answer's letter where it has
// the right one at that place, else '?'. Without "T" letters a to z count
// as their capitals; the two apostrophes count as one.
QString letterMask(const QString &answer, const QString &word, const QString &caseSensitive);

// The capital letters of the word, each once, a letter without a capital of
// its own (ß) as it is: for English A to Z in alphabetical order, then its
// other letters (Á, Ø, Б...) in the order they first come; for another
// language (an espeak-ng tag) in the order of that language's alphabet, so
// Spanish has Ñ after N and Danish Ø after Z.
QString hintLetters(const QString &word, const QString &language = QString());

// A praise or reproof phrase with the first "{FirstName}" replaced by the
// student's first name, at most 255 characters.
QString phraseText(const QString &phrase, const QString &firstName);

// What the narrator says from the third miss on: the help sentence, then
// each character of the word followed by a full stop.
QStringList spellingHelp(const QString &firstName, const QString &word);

// A text that names a wave file rather than something to say.
bool isRecording(const QString &text);

} // namespace vordana::session
