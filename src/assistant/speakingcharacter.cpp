/*
 * Wraps one AgentControl as the character that tours share: it loads a named character, passes
 * show, speak, play, move and gesture requests on to it, and turns control positions into screen
 * points with the placement helpers. A tour ends either at once through endTour, or when the hide
 * requested by HideCharacter completes and RequestComplete reaches unloadWhenHidden. A watched
 * window also ends the tour when it is destroyed or hidden by the program. Both paths unload the
 * character by characterName_ and clear currentCharacter_ and busy_.
 */
#include "speakingcharacter.h"

#include "placement.h"
#include "base/error.h"
#include "base/messages.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace vordana::assistant {
namespace {

constexpr int usEnglish = 1033;

} // namespace

SpeakingCharacter::SpeakingCharacter(std::unique_ptr<AgentControl> agent, QObject *parent)
    : QObject(parent), agent_(std::move(agent))
{
    // Every completed agent request arrives here; unloadWhenHidden acts only on the one saved by
    // HideCharacter.
    connect(agent_.get(), &AgentControl::RequestComplete, this, &SpeakingCharacter::unloadWhenHidden);
}

SpeakingCharacter::~SpeakingCharacter() = default;

void SpeakingCharacter::LoadCharacter(const QString &name, const QString &file)
{
    // Busy is set before loading and reset only when Load throws. Clearing currentCharacter_ first
    // means that after a failed load every later request does nothing.
    busy_ = true;
    characterName_ = name;
    currentCharacter_ = nullptr;
    try {
        agent_->SetConnected(true);
        agent_->Characters().Load(name, file);
    } catch (const Error &e) {
        busy_ = false;
        Messages::error(e.text());
        return;
    }
    // The character is looked up by name only once Load has succeeded.
    currentCharacter_ = agent_->Characters().Character(name);
    currentCharacter_->SetLanguageID(usEnglish);
}

void SpeakingCharacter::ShowCharacter()
{
    if (currentCharacter_)
        currentCharacter_->Show(false);
}

void SpeakingCharacter::HideCharacter()
{
    if (currentCharacter_)
        hideRequest_ = currentCharacter_->Hide(false);
}

void SpeakingCharacter::SpeakText(const QString &text)
{
    if (currentCharacter_)
        currentCharacter_->Speak(text, QString());
}

void SpeakingCharacter::PlayAnimation(const QString &name)
{
    if (currentCharacter_)
        currentCharacter_->Play(name);
}

void SpeakingCharacter::MoveToControl(const QWidget &window, int left, int top, int speed)
{
    if (!currentCharacter_)
        return;
    // When the window has no screen, its own frame serves as the screen, so placement stays within
    // that rectangle.
    const QRect frame = window.frameGeometry();
    const QScreen *screen = window.screen();
    const QPoint p = placeBeside(screen ? screen->availableGeometry() : frame, frame,
                                 gestureTarget(frameOf(window), left, top),
                                 {currentCharacter_->Width(), currentCharacter_->Height()});
    currentCharacter_->MoveTo(toScreenCoordinate(p.x()), toScreenCoordinate(p.y()), speed);
}

void SpeakingCharacter::GestureAtControl(const QWidget &window, int left, int top)
{
    if (!currentCharacter_)
        return;
    const QPoint p = gestureTarget(frameOf(window), left, top);
    currentCharacter_->GestureAt(toScreenCoordinate(p.x()), toScreenCoordinate(p.y()));
}

void SpeakingCharacter::EnableBalloon()
{
    if (currentCharacter_)
        currentCharacter_->SetBalloonStyle(currentCharacter_->BalloonStyle() | BalloonOn);
}

void SpeakingCharacter::endTourWithWindow(QWidget &window)
{
    // Any earlier window is dropped first, so only the latest window can end the tour.
    stopWatchingWindow();
    tourWindow_ = &window;
    window.installEventFilter(this);
    // The connection is stored so that stopWatchingWindow can cut it again.
    tourWindowGone_ = connect(&window, &QObject::destroyed, this, &SpeakingCharacter::endTour);
}

void SpeakingCharacter::endTour()
{
    stopWatchingWindow();
    if (!currentCharacter_)
        return;
    currentCharacter_->StopAll();
    currentCharacter_->Hide(true);
    // Clearing the saved request means the completion of an earlier HideCharacter no longer
    // matches in unloadWhenHidden, so the character is not unloaded a second time.
    hideRequest_ = AgentRequest();
    currentCharacter_ = nullptr;
    agent_->Characters().Unload(characterName_);
    busy_ = false;
}

void SpeakingCharacter::stopWatchingWindow()
{
    disconnect(tourWindowGone_);
    // tourWindow_ is a QPointer, so it is already null once the window has been destroyed; then
    // only the connection is dropped.
    if (tourWindow_)
        tourWindow_->removeEventFilter(this);
    tourWindow_ = nullptr;
}

// A window that is closed or hidden by the program ends its tour; one that
// the window system hides (minimised) keeps it.
bool SpeakingCharacter::eventFilter(QObject *watched, QEvent *event)
{
    // Spontaneous hides come from the window system; only hides made by the program end the tour.
    if (watched == tourWindow_ && event->type() == QEvent::Hide && !event->spontaneous())
        endTour();
    return QObject::eventFilter(watched, event);
}

void SpeakingCharacter::unloadWhenHidden(const AgentRequest &request)
{
    // A null request never matches, so completions that arrive while no hide is pending are
    // ignored.
    if (request.isNull() || request != hideRequest_)
        return;
    stopWatchingWindow();
    hideRequest_ = AgentRequest();
    currentCharacter_ = nullptr;
    agent_->Characters().Unload(characterName_);
    busy_ = false;
}

} // namespace vordana::assistant
