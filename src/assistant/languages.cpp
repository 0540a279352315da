/*
 * Turns language tags into what lessons and voices use: a pattern check, an English test, a
 * normalized stored tag, and a display name taken from Qt's locale data, with espeak-ng's voice
 * name as the fallback. spokenLanguages asks espeak-ng for its installed voices through the given
 * EspeakApi. It keeps one entry for each valid non-English tag plus a single English entry, then
 * sorts them. canSpeak builds that whole list again on every call. voiceIn swaps the language part
 * at the front of a voice name.
 */
#include "languages.h"

#include "espeakapi.h"

#include "base/error.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace vordana::assistant {

bool isLanguageTag(const QString &text)
{
    // The expression is static, so it is compiled once. anchoredPattern makes the whole text
    // match: "fr-be" passes, while "fr_be" and "1x" fail.
    static const QRegularExpression tag(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z][A-Za-z0-9-]{0,19}")));
    return tag.match(text).hasMatch();
}

bool isEnglish(const QString &tag)
{
    // The "en-" prefix makes every regional English tag, such as "en-us", count as English; "eng"
    // does not.
    return tag.isEmpty() || tag.compare(englishTag, Qt::CaseInsensitive) == 0 ||
           tag.startsWith(QStringLiteral("en-"), Qt::CaseInsensitive);
}

QString lessonLanguage(const QString &stored)
{
    const QString tag = stored.trimmed().toLower();
    // "  ES " becomes "es"; "es_ES" fails the pattern because of its underscore, so it becomes
    // English.
    return isLanguageTag(tag) ? tag : englishTag;
}

QString ownName(const QString &tag, const QString &espeakName)
{
    const QString base = tag.section(QLatin1Char('-'), 0, 0).toLower();
    const QLocale locale(tag);
    // The locale data names some languages after their main country
    // ("español de España"); a language is shown by its plain name.
    static const QHash<QString, QString> plain = {{QStringLiteral("en"), QStringLiteral("English")},
                                                  {QStringLiteral("es"), QStringLiteral("Español")},
                                                  {QStringLiteral("pt"), QStringLiteral("Português")}};
    QString name = plain.value(base);
    const QLocale language(base);
    // The locale's name is used only when Qt maps the base code back to the same code. A base that
    // Qt does not know is therefore never given the name of some other language.
    if (name.isEmpty() && language.language() != QLocale::C &&
        QLocale::languageToCode(language.language()).compare(base, Qt::CaseInsensitive) == 0)
        name = language.nativeLanguageName();
    if (name.isEmpty())
        return espeakName.isEmpty() ? tag : QString(espeakName).replace(QLatin1Char('_'), QLatin1Char(' '));
    // The name is not empty here. Native names from the locale data may start in lower case, so
    // the first letter is raised.
    name[0] = name[0].toUpper();
    // A tag that names a country or region shows it, so that "es" and
    // "es-419" differ.
    if (tag.contains(QLatin1Char('-'))) {
        // The country is named natively only when the full tag resolves to the same language as
        // its base. Otherwise everything after the first hyphen is shown as it stands, e.g. "Name
        // (yy)" for "xx-yy".
        const QString where = locale.language() == language.language() ? locale.nativeTerritoryName() : QString();
        return QStringLiteral("%1 (%2)").arg(name, where.isEmpty() ? tag.section(QLatin1Char('-'), 1) : where);
    }
    return name;
}

QList<Language> spokenLanguages(const EspeakApi *api)
{
    QList<Language> out;
    if (!api)
        return out;
    // English is the characters' own voices, whatever English voices
    // espeak-ng has besides.
    out << Language{englishTag, QStringLiteral("English")};
    QList<InstalledVoice> voices;
    try {
        voices = installedVoices(*api);
    } catch (const Error &) {
        // Any Error while listing voices gives an empty list, without even the English entry.
        return {};
    }
    for (const InstalledVoice &v : voices) {
        const QString tag = v.language.toLower();
        if (!isLanguageTag(tag) || isEnglish(tag) ||
            std::any_of(out.cbegin(), out.cend(), [&](const Language &l) { return l.tag == tag; }))
            continue;
        out << Language{tag, ownName(tag, v.name)};
    }
    std::sort(out.begin(), out.end(), [](const Language &a, const Language &b) {
        // English sorts before everything else; the rest are ordered by their own names in the
        // user's locale.
        if ((a.tag == englishTag) != (b.tag == englishTag))
            return a.tag == englishTag;
        return QString::localeAwareCompare(a.ownName, b.ownName) < 0;
    });
    return out;
}

QList<Language> spokenLanguages()
{
    return spokenLanguages(espeak());
}

bool canSpeak(const QString &tag, const EspeakApi *api)
{
    const QList<Language> all = spokenLanguages(api);
    // The tags in the list are all lower case, so the asked tag is lowered before comparing.
    return std::any_of(all.cbegin(), all.cend(), [&](const Language &l) { return l.tag == tag.toLower(); });
}

bool canSpeak(const QString &tag)
{
    return canSpeak(tag, espeak());
}

Voice voiceIn(const Voice &character, const QString &tag)
{
    if (isEnglish(tag))
        return character;
    Voice voice = character;
    const qsizetype plus = character.name.indexOf(QLatin1Char('+'));
    // Any "+variant" suffix is kept: a character voice "en+m3" with tag "FR" becomes "fr+m3".
    voice.name = tag.toLower() + (plus < 0 ? QString() : character.name.mid(plus));
    return voice;
}

} // namespace vordana::assistant
