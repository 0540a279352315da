#pragma once

#include <QString>

namespace vordana::session {

// The small letters a language writes (an espeak-ng tag; "es-419" is "es"),
// accented ones and letters of their own (ñ, ç, ß, å, ø) included. Empty
// for a language whose letters are not listed here.
QString alphabetOf(const QString &language);

// The first letter of the text that the language does not write, in either
// case; a null character when there is none or the language's letters are
// not listed. Digits, spaces and punctuation are not letters.
QChar foreignLetter(const QString &text, const QString &language);

} // namespace vordana::session
