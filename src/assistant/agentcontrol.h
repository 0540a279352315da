#pragma once

#include "agentrequest.h"

#include <QObject>
#include <QString>

namespace vordana::assistant {

// Balloon style bit that switches the word balloon on.
constexpr int BalloonOn = 1;

// One loaded character. Every request only queues and returns at once; the
// queue is worked off in order and each finished request is reported by the
// owning control's RequestComplete signal. Screen positions are 16-bit.
class AgentCharacter {
public:
    virtual ~AgentCharacter() = default;

    virtual AgentRequest Show(bool fast) = 0;
    virtual AgentRequest Hide(bool fast) = 0;
    virtual AgentRequest Speak(const QString &text, const QString &link) = 0;
    // Throws vordana::Error for an animation the character does not have.
    virtual AgentRequest Play(const QString &animation) = 0;
    virtual AgentRequest MoveTo(qint16 x, qint16 y, int speed) = 0;
    virtual AgentRequest GestureAt(qint16 x, qint16 y) = 0;
    // Drops every request not yet begun; the one under way goes on to its
    // end. Dropped requests are never reported as finished.
    virtual void DropPending() = 0;
    // Drops every request, and the one under way ends where it is, also
    // without a report.
    virtual void StopAll() = 0;

    virtual int Height() const = 0;
    virtual int Width() const = 0;
    virtual int BalloonStyle() const = 0;
    virtual void SetBalloonStyle(int style) = 0;
    virtual void SetLanguageID(int languageId) = 0;
    // The language the following Speak requests are spoken in, an espeak-ng
    // language tag (languages.h); the character keeps its own voice on top.
    virtual void SetSpeechLanguage(const QString &tag) = 0;
};

// The characters of one control, by name.
class AgentCharacters {
public:
    virtual ~AgentCharacters() = default;

    // Throws vordana::Error with a text for the user when the file does not
    // hold a character.
    virtual void Load(const QString &name, const QString &file) = 0;
    // The loaded character of that name, or nullptr.
    virtual AgentCharacter *Character(const QString &name) = 0;
    virtual void Unload(const QString &name) = 0;
};

// The speaking-character component: loads characters and reports finished
// requests on the user-interface thread.
class AgentControl : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void SetConnected(bool connected) = 0;
    virtual AgentCharacters &Characters() = 0;

signals:
    void RequestComplete(const vordana::assistant::AgentRequest &request);
};

} // namespace vordana::assistant
