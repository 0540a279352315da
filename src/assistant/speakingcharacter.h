#pragma once

#include "agentcontrol.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QWidget;

namespace vordana::assistant {

// The shared speaking character used by every window's guided tour and the
// word editor's preview. It owns one character component for the whole run.
// Busy tells other windows that a tour owns the character: it is set by
// LoadCharacter and cleared when the character has been unloaded after its
// hide, or when loading fails. Requests made while no character is loaded
// do nothing.
class SpeakingCharacter : public QObject {
    Q_OBJECT
public:
    explicit SpeakingCharacter(std::unique_ptr<AgentControl> agent, QObject *parent = nullptr);
    ~SpeakingCharacter() override;

    // Shows the error text through the message service when loading fails.
    void LoadCharacter(const QString &name, const QString &file);
    void ShowCharacter();
    void HideCharacter();
    void SpeakText(const QString &text);
    void PlayAnimation(const QString &name);
    // left and top are a control's position inside the window's client area.
    // The character walks beside the window, leaving the window uncovered
    // where the screen has room (placeBeside).
    void MoveToControl(const QWidget &window, int left, int top, int speed);
    void GestureAtControl(const QWidget &window, int left, int top);
    void EnableBalloon();

    // The window the running tour (or the window's own use of the character)
    // explains: when it closes, hides or goes, the tour ends with it.
    void endTourWithWindow(QWidget &window);
    // Ends the tour at once: everything pending is dropped, the character
    // hides and is unloaded, and Busy becomes false.
    void endTour();

    bool Busy() const { return busy_; }
    // A window may take over a character that is already loaded.
    void setBusy(bool busy) { busy_ = busy; }
    const QString &CharacterName() const { return characterName_; }
    AgentCharacter *CurrentCharacter() const { return currentCharacter_; }
    AgentRequest HideRequest() const { return hideRequest_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void unloadWhenHidden(const vordana::assistant::AgentRequest &request);

private:
    void stopWatchingWindow();

    std::unique_ptr<AgentControl> agent_;
    bool busy_ = false;
    QString characterName_;
    AgentCharacter *currentCharacter_ = nullptr;
    AgentRequest hideRequest_;
    QPointer<QWidget> tourWindow_;
    QMetaObject::Connection tourWindowGone_;
};

} // namespace vordana::assistant
