#pragma once

#include "speechsynth.h"

#include <QList>
#include <QString>

namespace vordana::assistant {

class EspeakApi;

// A language espeak-ng speaks: its tag ("es", "fr-be", "en-us") and its name
// in itself ("Español", "Français (Belgique)").
struct Language {
    QString tag;
    QString ownName;
};

// The tag of English, the language of every lesson that names none.
inline const QString englishTag = QStringLiteral("en");

// Letters, digits and hyphens, starting with a letter, at most 20 long: the
// only texts taken as a language (a lesson's language may come from a
// package, and it names a voice file of espeak-ng).
bool isLanguageTag(const QString &text);
// An empty tag is English too.
bool isEnglish(const QString &tag);
// The tag as a lesson keeps it: lower case; English for an empty or
// unusable one.
QString lessonLanguage(const QString &stored);
// The language's name in itself; espeak-ng's own name where the system's
// locale data does not know the tag.
QString ownName(const QString &tag, const QString &espeakName = QString());

// The languages of the voices espeak-ng has on this machine, each once,
// English first (every English voice is one language here: the characters'
// own), the others by their own names. Empty when espeak-ng cannot be
// started.
QList<Language> spokenLanguages(const EspeakApi *api);
QList<Language> spokenLanguages();
// Whether espeak-ng has a voice of that language here.
bool canSpeak(const QString &tag, const EspeakApi *api);
bool canSpeak(const QString &tag);

// A character's voice in a language: the character keeps its variant, speed
// and pitch; only the language part of the voice name changes. English
// keeps the character's own voice.
Voice voiceIn(const Voice &character, const QString &tag);

} // namespace vordana::assistant
