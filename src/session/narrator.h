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
    // language: the espeak-ng tag the lesson is spoken in (the caller has
    // made sure there is a voice for it).
    void LoadNarrator(const NarratorChoice &choice, const QWidget &window, const QString &language = QString());
    bool isLoaded() const { return character_ != nullptr; }

    // What the narrator says is either of the lesson (its words, sentences,
    // letters and the phrases of its language) or one of the program's
    // English sentences, which an English voice speaks in every lesson.
    enum class Speech { InLessonLanguage, InEnglish };
    void NarratorSpeak(const QString &text, Speech speech = Speech::InLessonLanguage);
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
    QString language_;
    QString speaking_; // the language the character speaks now
    assistant::AgentCharacter *character_ = nullptr;
    assistant::AgentRequest hideRequest_;
};

} // namespace vordana::session
