/*
 * Builds the sentences a screen reader speaks at a session's start, after each answer and at a
 * repeat round. Letter masks and hint letters are spelled one character at a time so each is said
 * separately.
 */
#include "screenreader.h"

#include "sessionflow.h"

#include <QStringList>

namespace vordana::session {
namespace {

// The characters one by one, as a screen reader says them well: a mask's
// '?' is a blank, a space is said.
QString spelled(const QString &characters)
{
    // "c?t" becomes "c, blank, t".
    QStringList said;
    for (QChar c : characters) {
        if (c == QLatin1Char('?'))
            said << QStringLiteral("blank");
        else if (c == QLatin1Char(' '))
            said << QStringLiteral("space");
        else
            said << QString(c);
    }
    return said.join(QStringLiteral(", "));
}

} // namespace

QString sessionStartText(bool test)
{
    return (test ? QStringLiteral("Test. ") : QStringLiteral("Practice. ")) +
           QStringLiteral("Listen to the word, type it here and press Enter.");
}

QString answerText(const AnswerOutcome &outcome, bool test)
{
    QString text;
    // A test says nothing of right or wrong, nor of the letters.
    if (test) {
        text = QStringLiteral("Answer taken.");
    } else if (outcome.right) {
        text = QStringLiteral("Right!");
    } else {
        // A second wrong try with mask "c?t" reads "Wrong, try 2. Letters in place: c, blank, t."
        text = QStringLiteral("Wrong, try %1.").arg(outcome.tryCount);
        if (!outcome.letterMask.isEmpty())
            text += QStringLiteral(" Letters in place: ") + spelled(outcome.letterMask) + QLatin1Char('.');
        if (outcome.hintLetters && !outcome.hintLetters->isEmpty())
            text += QStringLiteral(" Letters to use: ") + spelled(*outcome.hintLetters) + QLatin1Char('.');
    }
    // A round's end is said in place of "Next word.", never beside it.
    if (outcome.roundEnd != RoundEnd::None)
        text += QLatin1Char(' ') + roundEndMessage(outcome.roundEnd);
    else if (outcome.movedOn)
        text += QStringLiteral(" Next word.");
    return text;
}

QString repeatRoundText()
{
    return QStringLiteral("Repeat round: the missed words again. Listen to the word, type it here and press Enter.");
}

} // namespace vordana::session
