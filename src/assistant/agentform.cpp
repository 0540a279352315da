/*
 * TAgentForm owns an AgentControl and keeps one current character: LoadCharacter loads it, the
 * show, speak, play, move, gesture and balloon calls queue requests on it, and HideCharacter
 * records its hide request. When the control reports that request finished, Agent1RequestComplete
 * unloads the character and clears busy_, so busy_ runs from a load until its hide finishes or the
 * load fails. Every call other than LoadCharacter does nothing while no character is current.
 */
#include "agentform.h"

#include "placement.h"
#include "base/error.h"
#include "base/messages.h"

namespace vordana::assistant {
namespace {

constexpr int usEnglish = 1033;

} // namespace

TAgentForm::TAgentForm(std::unique_ptr<AgentControl> agent, QObject *parent)
    : QObject(parent), agent_(std::move(agent))
{
    // Connected at construction so that a finished hide is always seen, whenever it was queued.
    connect(agent_.get(), &AgentControl::RequestComplete, this, &TAgentForm::Agent1RequestComplete);
}

TAgentForm::~TAgentForm() = default;

void TAgentForm::LoadCharacter(const QString &name, const QString &file)
{
    // busy_ is cleared again only below on a failed load or when the hide request finishes.
    busy_ = true;
    characterName_ = name;
    // Cleared before loading so a failed load leaves no character from an earlier load in use.
    currentCharacter_ = nullptr;
    try {
        agent_->SetConnected(true);
        agent_->Characters().Load(name, file);
    } catch (const Error &e) {
        busy_ = false;
        Messages::error(e.text());
        return;
    }
    currentCharacter_ = agent_->Characters().Character(name);
    currentCharacter_->SetLanguageID(usEnglish);
}

void TAgentForm::ShowCharacter()
{
    if (currentCharacter_)
        currentCharacter_->Show(false);
}

void TAgentForm::HideCharacter()
{
    if (currentCharacter_)
        hideRequest_ = currentCharacter_->Hide(false);
}

void TAgentForm::SpeakText(const QString &text)
{
    if (currentCharacter_)
        currentCharacter_->Speak(text, QString());
}

void TAgentForm::PlayAnimation(const QString &name)
{
    if (currentCharacter_)
        currentCharacter_->Play(name);
}

void TAgentForm::MoveToControl(const QWidget &window, int left, int top, int speed)
{
    if (!currentCharacter_)
        return;
    // The target comes from the window's frame and the character's size, and each coordinate is
    // passed through toScreenCoordinate because characters take 16-bit screen positions.
    const QPoint p = moveTarget(frameOf(window), left, top, currentCharacter_->Width(), currentCharacter_->Height());
    currentCharacter_->MoveTo(toScreenCoordinate(p.x()), toScreenCoordinate(p.y()), speed);
}

void TAgentForm::GestureAtControl(const QWidget &window, int left, int top)
{
    if (!currentCharacter_)
        return;
    const QPoint p = gestureTarget(frameOf(window), left, top);
    currentCharacter_->GestureAt(toScreenCoordinate(p.x()), toScreenCoordinate(p.y()));
}

void TAgentForm::EnableBalloon()
{
    // ORs the bit in so any other style bits stay as they were.
    if (currentCharacter_)
        currentCharacter_->SetBalloonStyle(currentCharacter_->BalloonStyle() | BalloonOn);
}

void TAgentForm::Agent1RequestComplete(const AgentRequest &request)
{
    // Before any hide, hideRequest_ is the null request, so the isNull test keeps a null
    // completion from matching it.
    if (request.isNull() || request != hideRequest_)
        return;
    // The request and the pointer are dropped before the unload so nothing reaches the unloaded
    // character.
    hideRequest_ = AgentRequest();
    currentCharacter_ = nullptr;
    agent_->Characters().Unload(characterName_);
    busy_ = false;
}

} // namespace vordana::assistant
