#pragma once

#include "assistant/agentcontrol.h"

#include <QString>

#include <memory>

class QWidget;

namespace vordana::session {

// The character that reads a spoken lesson: its name and character file.
struct NarratorChoice {
    QString name;
    QString file;
};

// Peedy, Merlin, Genie or Robby by exact name; anything else is Peedy.
NarratorChoice narratorFor(const QString &agentCharacter);

// The session window's own speaking character, on its own instance of the
// character component, so that a window's tour can run beside it.
class Narrator {
public:
    explicit Narrator(std::unique_ptr<assistant::AgentControl> control);
    ~Narrator();

    // Loads the chosen character without its word balloon, seats it on the
    // window's top edge at the left and shows it. Throws vordana::Error
    // with the component's text when the character cannot be loaded.
    void LoadNarrator(const NarratorChoice &choice, const QWidget &window);
    bool isLoaded() const { return character_ != nullptr; }

    void NarratorSpeak(const QString &text);
    void NarratorPlay(const QString &animation);
    // Drops what is still to be said; the sentence under way is finished.
    void dropPendingSpeech();
    // Queues the animated hide and remembers its request.
    void HideNarrator();
    // Stops everything, the sentence under way included, and hides at once;
    // the hide's request is remembered as HideNarrator's is.
    void hideNarratorAtOnce();
    void UnloadNarrator();
    assistant::AgentRequest HideRequest() const { return hideRequest_; }

    // Reports every finished request of this narrator.
    assistant::AgentControl &control() { return *control_; }

private:
    std::unique_ptr<assistant::AgentControl> control_;
    NarratorChoice choice_;
    assistant::AgentCharacter *character_ = nullptr;
    assistant::AgentRequest hideRequest_;
};

} // namespace vordana::session
