#pragma once

#include "speechsynth.h"

#include <QList>
#include <QString>

namespace vordana::assistant {

enum class CharacterKind { Merlin, Genie, Peedy, Robby };

// One of our built-in characters: its name, the character file name that
// selects it, its voice and its size on screen in pixels.
struct CharacterInfo {
    CharacterKind kind;
    QString name;
    QString file;
    Voice voice;
    int width;
    int height;
};

const QList<CharacterInfo> &builtInCharacters();
// The character a file name selects (letter case does not matter), or nullptr.
const CharacterInfo *characterForFile(const QString &file);
// The character of that name (letter case does not matter), or nullptr.
const CharacterInfo *characterNamed(const QString &name);

} // namespace vordana::assistant
