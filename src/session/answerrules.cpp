/*
 * Plain text helpers for a spelling session: cleaning and comparing answers, building the letter
 * mask and the hint letters, and forming what the narrator says. Every comparison treats the
 * typographic apostrophe as the plain one. Case-insensitive grading upper-cases in the system
 * locale, while the letter mask folds only a to z.
 */
#include "answerrules.h"

#include "assistant/languages.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace vordana::session {
namespace {

constexpr int shortTextLimit = 255;
constexpr QChar typographicApostrophe(0x2019);

QChar asciiUpper(QChar c)
{
    // ASCII-only upper-casing by subtracting 32; every other character compares as it is, so even
    // without "T" an 'é' still differs from 'É' in the mask.
    return c >= QLatin1Char('a') && c <= QLatin1Char('z') ? QChar(c.unicode() - 32) : c;
}

} // namespace

QString trimControls(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Code 32 or less covers the space, tab, newline and the other control characters.
    while (begin < end && text[begin].unicode() <= 32)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 32)
        --end;
    return text.mid(begin, end - begin);
}

QString normalizeAnswer(const QString &answer)
{
    // Trimming comes before the cut to 255, so leading spaces do not use up the limit.
    QString text = trimControls(answer).left(shortTextLimit);
    qsizetype at;
    // One space of each pair is removed until no pair remains, so three spaces become one.
    while ((at = text.indexOf(QStringLiteral("  "))) >= 0)
        text.remove(at, 1);
    return text;
}

QString upper(const QString &text)
{
    return QLocale::system().toUpper(text);
}

QString plainApostrophes(const QString &text)
{
    QString plain = text;
    return plain.replace(typographicApostrophe, QLatin1Char('\''));
}

bool WordsMatch(const QString &answer, const QString &word, const QString &caseSensitive)
{
    const QString a = plainApostrophes(answer);
    const QString w = plainApostrophes(word);
    if (caseSensitive == QLatin1String("T"))
        return a == w;
    return upper(a) == upper(w);
}

QString letterMask(const QString &answer, const QString &word, const QString &caseSensitive)
{
    const bool exact = caseSensitive == QLatin1String("T");
    const QString plainAnswer = plainApostrophes(answer);
    const QString plainWord = plainApostrophes(word);
    QString mask;
    for (qsizetype i = 0; i < word.size(); ++i) {
        const QChar a = i < answer.size() ? plainAnswer[i] : QChar();
        const QChar w = plainWord[i];
        const bool same = i < answer.size() && (exact ? a == w : asciiUpper(a) == asciiUpper(w));
        // The answer's own character is shown, not its plain-apostrophe form, so a typed ’ stays
        // ’.
        mask += same ? answer[i] : QLatin1Char('?');
    }
    return mask;
}

QString hintLetters(const QString &word, const QString &language)
{
    QString capitals;
    for (QChar c : word) {
        // A capital that is two letters (ß is SS) would hide the letter.
        const QString capital = upper(QString(c));
        capitals += capital.size() == 1 ? capital : QString(c);
    }
    QString letters;
    // For English, A to Z are gathered by walking the alphabet, which puts them in alphabetical
    // order before any other letter.
    if (assistant::isEnglish(language)) {
        for (char c = 'A'; c <= 'Z'; ++c)
            if (capitals.contains(QLatin1Char(c)))
                letters += QLatin1Char(c);
    }
    for (QChar c : capitals)
        if (c.isLetter() && (c.unicode() > 0x7F || !assistant::isEnglish(language)) && !letters.contains(c))
            letters += c;
    if (!assistant::isEnglish(language)) {
        QCollator alphabet{QLocale(language)};
        // The stable sort uses the language's collator, so letters the collator calls equal keep
        // their first-seen order.
        std::stable_sort(letters.begin(), letters.end(),
                         [&](QChar a, QChar b) { return alphabet.compare(QString(a), QString(b)) < 0; });
    }
    return letters;
}

QString phraseText(const QString &phrase, const QString &firstName)
{
    QString text = phrase;
    const QString placeholder = QStringLiteral("{FirstName}");
    const qsizetype at = text.indexOf(placeholder);
    // Only the first placeholder is replaced; any later ones stay as they are.
    if (at >= 0)
        text.replace(at, placeholder.size(), firstName);
    return text.left(shortTextLimit);
}

QStringList spellingHelp(const QString &firstName, const QString &word)
{
    QStringList texts{firstName + QStringLiteral(", you are having a difficult time with this word. Let me help you. ") +
                      word + QStringLiteral(" is spelled.")};
    for (QChar c : word)
        texts << QString(c) + QLatin1Char('.');
    return texts;
}

bool isRecording(const QString &text)
{
    // Upper-casing makes the check case-insensitive, so "hello.wav" counts, and ".WAV" may appear
    // anywhere in the text.
    return upper(text).contains(QStringLiteral(".WAV"));
}

} // namespace vordana::session
