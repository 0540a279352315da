/*
 * Keeps the loaded characters under names the caller chooses. Each one is a DesktopCharacter that
 * is parented to the control, and its finished signal is forwarded as RequestComplete.
 * SetConnected(true) must come before Load, and each name may be loaded only once until it is
 * unloaded.
 */
#include "desktopagentcontrol.h"

#include "characters.h"
#include "desktopcharacter.h"
#include "base/error.h"

namespace vordana::assistant {

DesktopAgentControl::DesktopAgentControl(QObject *parent) : AgentControl(parent) {}

DesktopAgentControl::~DesktopAgentControl() = default;

void DesktopAgentControl::Load(const QString &name, const QString &file)
{
    // Load reports each refusal by throwing Error and leaves loaded_ unchanged.
    if (!connected_)
        throw Error(QStringLiteral("The character %1 cannot be loaded: the speaking assistant is not connected.").arg(name));
    // A duplicate name is refused rather than replacing the character already loaded under it.
    if (loaded_.contains(name))
        throw Error(QStringLiteral("The character %1 is already loaded.").arg(name));
    const CharacterInfo *info = characterForFile(file);
    if (!info)
        throw Error(QStringLiteral("The character file \"%1\" cannot be loaded. The characters available are "
                                   "merlin.acs, genie.acs, peedy.acs and robby.acs.")
                        .arg(file));
    // Because the character is parented to the control, it is destroyed with the control even if
    // it is never unloaded.
    auto *character = new DesktopCharacter(*info, this);
    connect(character, &DesktopCharacter::finished, this, &AgentControl::RequestComplete);
    loaded_.insert(name, character);
}

AgentCharacter *DesktopAgentControl::Character(const QString &name)
{
    // An unknown name gives nullptr.
    return loaded_.value(name);
}

void DesktopAgentControl::Unload(const QString &name)
{
    // The character is removed from the table at once but deleted later, so Unload can be called
    // from inside one of its own signals; an unknown name does nothing.
    if (DesktopCharacter *character = loaded_.take(name))
        character->deleteLater();
}

} // namespace vordana::assistant
