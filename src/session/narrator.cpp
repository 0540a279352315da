/*
 * Picks the narrator character and drives it through the session's own agent control. LoadNarrator
 * comes first: it loads the character, turns its balloon off, seats and shows it; the speak, play,
 * drop and hide calls do nothing until a character is loaded and again after UnloadNarrator.
 * NarratorSpeak switches the character's speech language only when the text's language differs
 * from the one last set.
 */
#include "narrator.h"

#include "assistant/languages.h"
#include "assistant/placement.h"

#include <QWidget>

namespace vordana::session {
namespace {

constexpr int usEnglish = 1033;

} // namespace

NarratorChoice narratorFor(const QString &agentCharacter)
{
    for (const char *name : {"Peedy", "Merlin", "Genie", "Robby"})
        if (agentCharacter == QLatin1String(name))
            return {agentCharacter, agentCharacter.toLower() + QStringLiteral(".acs")};
    return {QStringLiteral("Peedy"), QStringLiteral("peedy.acs")};
}

Narrator::Narrator(std::unique_ptr<assistant::AgentControl> control) : control_(std::move(control)) {}

Narrator::~Narrator() = default;

void Narrator::LoadNarrator(const NarratorChoice &choice, const QWidget &window, const QString &language)
{
    using namespace assistant;
    choice_ = choice;
    // Any English tag is stored as the one English tag, so an English lesson never switches
    // language.
    language_ = isEnglish(language) ? englishTag : language;
    speaking_ = englishTag;
    // Cleared before loading, so if Load throws the narrator stays unloaded and the other calls
    // stay quiet.
    character_ = nullptr;
    hideRequest_ = AgentRequest();
    control_->SetConnected(true);
    control_->Characters().Load(choice.name, choice.file);
    character_ = control_->Characters().Character(choice.name);
    character_->SetLanguageID(usEnglish);
    character_->SetBalloonStyle(character_->BalloonStyle() & ~BalloonOn);
    const QPoint seat = narratorTarget(frameOf(window), character_->Height());
    character_->MoveTo(toScreenCoordinate(seat.x()), toScreenCoordinate(seat.y()), 0);
    character_->Show(false);
}

void Narrator::NarratorSpeak(const QString &text, Speech speech)
{
    if (!character_)
        return;
    const QString language = speech == Speech::InEnglish ? assistant::englishTag : language_;
    // The character starts in English, so a French word after an English sentence switches, while
    // a French word after a French word does not.
    if (language != speaking_) {
        character_->SetSpeechLanguage(language);
        speaking_ = language;
    }
    character_->Speak(text, QString());
}

void Narrator::NarratorPlay(const QString &animation)
{
    if (character_)
        character_->Play(animation);
}

void Narrator::dropPendingSpeech()
{
    if (character_)
        character_->DropPending();
}

void Narrator::hideNarratorAtOnce()
{
    if (!character_)
        return;
    character_->StopAll();
    hideRequest_ = character_->Hide(true);
}

void Narrator::HideNarrator()
{
    if (character_)
        hideRequest_ = character_->Hide(false);
}

void Narrator::UnloadNarrator()
{
    // The pointer is dropped before unloading, so no later call reaches the unloaded character.
    character_ = nullptr;
    hideRequest_ = assistant::AgentRequest();
    control_->Characters().Unload(choice_.name);
}

} // namespace vordana::session
