/*
 * Fills the combo with the languages from assistant::spokenLanguages, each shown by its own name,
 * with its tag as the item data. When that list is empty, a single English item is used instead.
 * showLanguage maps a tag through lessonLanguage and adds an item for a language not yet listed,
 * so the lesson's own language can always be shown. language() reads the tag back from the current
 * item.
 */
#include "languagelist.h"

#include "assistant/languages.h"

namespace vordana::authoring {

LanguageList::LanguageList(QWidget *parent) : QComboBox(parent)
{
    setObjectName(QStringLiteral("languageList"));
    QList<assistant::Language> languages = assistant::spokenLanguages();
    if (languages.isEmpty())
        languages << assistant::Language{assistant::englishTag, QStringLiteral("English")};
    for (const assistant::Language &l : languages)
        addItem(l.ownName, l.tag);
}

void LanguageList::showLanguage(const QString &tag)
{
    const QString language = assistant::lessonLanguage(tag);
    int index = findData(language);
    // A language not in the list is appended with its own name and selected, so showing it never
    // falls back to another entry.
    if (index < 0) {
        addItem(assistant::ownName(language), language);
        index = count() - 1;
    }
    setCurrentIndex(index);
}

QString LanguageList::language() const
{
    return currentData().toString();
}

} // namespace vordana::authoring
