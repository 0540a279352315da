/*
 * Holds the fixed table of built-in characters and finds entries by character file name or by
 * display name, ignoring letter case. The lookups return pointers into the static list, so those
 * pointers stay valid for the rest of the program.
 */
#include "characters.h"

namespace vordana::assistant {

const QList<CharacterInfo> &builtInCharacters()
{
    // Voices: an old wizard, a deep booming genie, a bright chirpy parrot
    // and a flat, monotone robot.
    static const QList<CharacterInfo> all = {
        {CharacterKind::Merlin, QStringLiteral("Merlin"), QStringLiteral("merlin.acs"),
         {QStringLiteral("en-us+grandpa"), 150, 42, 60}, 160, 160},
        {CharacterKind::Genie, QStringLiteral("Genie"), QStringLiteral("genie.acs"),
         {QStringLiteral("en-us+Gene"), 165, 30, 70}, 160, 160},
        {CharacterKind::Peedy, QStringLiteral("Peedy"), QStringLiteral("peedy.acs"),
         {QStringLiteral("en-us+Tweaky"), 175, 85, 80}, 160, 160},
        {CharacterKind::Robby, QStringLiteral("Robby"), QStringLiteral("robby.acs"),
         {QStringLiteral("en-us+UniRobot"), 150, 45, 5}, 160, 160},
    };
    // The list is built once, on the first call, and then shared by every caller.
    return all;
}

const CharacterInfo *characterForFile(const QString &file)
{
    // A linear search in which the first match wins; when nothing matches, the result is nullptr.
    for (const CharacterInfo &c : builtInCharacters())
        if (c.file.compare(file, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const CharacterInfo *characterNamed(const QString &name)
{
    for (const CharacterInfo &c : builtInCharacters())
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

} // namespace vordana::assistant
