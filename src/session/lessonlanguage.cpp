/*
 * Finds the language of the lesson on which the lesson table stands, and decides which language a
 * lesson is read in, falling back to English with a message to show when the computer has no voice
 * for the lesson's language.
 */
#include "lessonlanguage.h"

#include "assistant/languages.h"
#include "data/fieldnames.h"
#include "data/table.h"

namespace vordana::session {

QString languageOfLesson(const data::Table &lessons)
{
    // A lesson table of an older installation has no language: English.
    if (!lessons.isOpen() || !lessons.definition().field(field::Language))
        return assistant::englishTag;
    return assistant::lessonLanguage(lessons.asString(field::Language));
}

ReadingLanguage readingLanguage(const QString &language, const std::function<bool(const QString &)> &canSpeak)
{
    // English is never checked against canSpeak, and any English tag is returned as the single
    // English tag.
    if (assistant::isEnglish(language) || canSpeak(language))
        return {assistant::isEnglish(language) ? assistant::englishTag : language, {}};
    return {assistant::englishTag,
            QStringLiteral("This lesson is in %1, but this computer has no voice for that language. The lesson "
                           "will be read in English. Ask your teacher to install the espeak-ng voice for %1.")
                .arg(assistant::ownName(language))};
}

} // namespace vordana::session
