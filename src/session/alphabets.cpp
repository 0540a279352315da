#include "alphabets.h"

#include "assistant/languages.h"

#include <QLocale>

namespace vordana::session {
namespace {

struct Alphabet {
    const char *language;
    const char *extraLetters; // UTF-8, beyond a to z
};

// a to z and the letters each language adds, loan words' accents included
// where its dictionaries keep them (French "cañon" no, German "Café" yes).
constexpr Alphabet alphabets[] = {
    {"en", "àâäçéèêëîïñôöü"}, // café, naïve, façade, jalapeño
    {"es", "áéíóúüñ"},
    {"fr", "àâæçéèêëîïôœùûüÿ"},
    {"de", "äöüßé"},
    {"it", "àèéìíîòóùú"},
    {"pt", "áâãàçéêíóôõúü"},
    {"nl", "áéèëíïóöúü"},
    {"da", "æøåé"},
    {"nb", "æøåéèêóòô"},
    {"sv", "åäöé"},
    {"fi", "åäöšž"},
    {"pl", "ąćęłńóśźż"},
};

} // namespace

QString alphabetOf(const QString &language)
{
    const QString base = assistant::isEnglish(language) ? assistant::englishTag
                                                         : language.section(QLatin1Char('-'), 0, 0).toLower();
    for (const Alphabet &a : alphabets)
        if (base == QLatin1String(a.language))
            return QStringLiteral("abcdefghijklmnopqrstuvwxyz") + QString::fromUtf8(a.extraLetters);
    return {};
}

QChar foreignLetter(const QString &text, const QString &language)
{
    const QString letters = alphabetOf(language);
    if (letters.isEmpty())
        return {};
    for (QChar c : text)
        if (c.isLetter() && !letters.contains(c.toLower()))
            return c;
    return {};
}

} // namespace vordana::session
