/*
 * Holds built-in praise and reproof phrases for Spanish, French and German and hands them out by
 * an espeak-ng style tag, matching only the part before the first hyphen, case ignored.
 * praisePhrases and reproofPhrases return the matching list, or an empty list for any other
 * language, English included. PhraseTurns::take then walks whichever list it is given in a cycle,
 * filling in the first name through phraseText.
 */
#include "lessonphrases.h"

#include "answerrules.h"

namespace vordana::session {
namespace {

struct LanguagePhrases {
    const char *language;
    QStringList praise;
    QStringList reproof;
};

// Built on the first call and kept for the program's life, so phrasesOf can hand out pointers into
// it.
const QList<LanguagePhrases> &allPhrases()
{
    static const QList<LanguagePhrases> all = {
        {"es",
         {QStringLiteral("¡Muy bien, {FirstName}!"), QStringLiteral("¡Correcto!"), QStringLiteral("¡Excelente trabajo!"),
          QStringLiteral("¡Perfecto, {FirstName}!"), QStringLiteral("¡Así se escribe!")},
         {QStringLiteral("No es correcto. Inténtalo otra vez, {FirstName}."), QStringLiteral("Casi. Prueba de nuevo."),
          QStringLiteral("Eso no está bien escrito. Vuelve a intentarlo.")}},
        {"fr",
         {QStringLiteral("Très bien, {FirstName} !"), QStringLiteral("C'est juste !"), QStringLiteral("Excellent travail !"),
          QStringLiteral("Parfait, {FirstName} !"), QStringLiteral("Bravo !")},
         {QStringLiteral("Ce n'est pas juste. Essaie encore, {FirstName}."), QStringLiteral("Presque. Essaie de nouveau."),
          QStringLiteral("Ce n'est pas la bonne orthographe. Recommence.")}},
        {"de",
         {QStringLiteral("Sehr gut, {FirstName}!"), QStringLiteral("Richtig!"), QStringLiteral("Ausgezeichnet!"),
          QStringLiteral("Prima, {FirstName}!"), QStringLiteral("Super gemacht!")},
         {QStringLiteral("Das ist nicht richtig. Versuch es noch einmal, {FirstName}."),
          QStringLiteral("Fast. Versuch es noch einmal."), QStringLiteral("So schreibt man das nicht. Noch einmal!")}},
    };
    return all;
}

// "es-419" and "fr-be" take the phrases of "es" and "fr".
const LanguagePhrases *phrasesOf(const QString &language)
{
    // Only the part before the first hyphen counts, lowercased: "ES-419" gives "es", and a plain
    // "de" stays "de".
    const QString base = language.section(QLatin1Char('-'), 0, 0).toLower();
    for (const LanguagePhrases &p : allPhrases())
        if (base == QLatin1String(p.language))
            return &p;
    return nullptr;
}

} // namespace

QStringList praisePhrases(const QString &language)
{
    const LanguagePhrases *p = phrasesOf(language);
    return p ? p->praise : QStringList();
}

QStringList reproofPhrases(const QString &language)
{
    const LanguagePhrases *p = phrasesOf(language);
    return p ? p->reproof : QStringList();
}

QString PhraseTurns::take(const QStringList &phrases, const QString &firstName)
{
    // An empty list (English or a language without phrases here) gives an empty text and leaves
    // the turn where it was.
    if (phrases.isEmpty())
        return {};
    // The index is taken modulo the size of the list passed now, so a counter left over from a
    // longer list stays in range: with next_ at 4 and three phrases, phrase 1 is taken and next_
    // becomes 2.
    const QString text = phraseText(phrases.at(next_ % phrases.size()), firstName);
    next_ = (next_ + 1) % int(phrases.size());
    return text;
}

} // namespace vordana::session
