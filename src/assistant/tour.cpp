/*
 * Builds tour steps as plain values and plays them on a speaking character. Each factory fills the
 * aggregate in field order: kind, text, control, speed, moveTo and gestureAt. runTour loads the
 * guide first, while takeOverTour marks an already loaded character busy. Both refuse while Busy()
 * is true, then hand the steps to issueTour, which shows the character, issues the steps in order,
 * hides it and ends the tour with the window.
 */
#include "tour.h"

#include "speakingcharacter.h"
#include "placement.h"

#include <QWidget>

namespace vordana::assistant {

TourStep say(const QString &text)
{
    // The speed 0 is never read for a Speak step: issueTour reads speed only in its Point case.
    return {TourStep::Kind::Speak, text, nullptr, 0, {}, {}};
}

TourStep play(const QString &animation)
{
    return {TourStep::Kind::Play, animation, nullptr, 0, {}, {}};
}

TourStep enableBalloon()
{
    return {TourStep::Kind::Balloon, QString(), nullptr, 0, {}, {}};
}

TourStep pointAt(const QWidget &control, int speed)
{
    // Only the control's address is kept, so the control must still exist when the tour is issued;
    // the two points stay empty because a control step takes its position from the control.
    return {TourStep::Kind::Point, QString(), &control, speed, {}, {}};
}

TourStep pointAt(QPoint moveTo, QPoint gestureAt, int speed)
{
    return {TourStep::Kind::Point, QString(), nullptr, speed, moveTo, gestureAt};
}

Tour thankYou()
{
    return {play(QStringLiteral("Greet")), say(QStringLiteral("Thank you for your attention!"))};
}

TourGuide merlin()
{
    return {QStringLiteral("Merlin"), QStringLiteral("merlin.acs")};
}

namespace {

// Show, the steps, hide: the part of a tour after the character is owned.
void issueTour(SpeakingCharacter &agent, QWidget &window, const Tour &steps)
{
    agent.ShowCharacter();
    for (const TourStep &step : steps) {
        switch (step.kind) {
        case TourStep::Kind::Speak:
            agent.SpeakText(step.text);
            break;
        case TourStep::Kind::Play:
            agent.PlayAnimation(step.text);
            break;
        case TourStep::Kind::Balloon:
            agent.EnableBalloon();
            break;
        case TourStep::Kind::Point: {
            // A control's top-left corner is mapped into the window's client area and serves both
            // as the walk target and the gesture target. For example, a control whose corner lies
            // at (40,12) in the client area gives a walk to (40,12) and a point at (40,12).
            // Without a control, the step's two stored points are used as given.
            const QPoint at = step.control ? step.control->mapTo(&clientArea(window), QPoint(0, 0)) : step.moveTo;
            const QPoint target = step.control ? at : step.gestureAt;
            agent.MoveToControl(window, at.x(), at.y(), step.speed);
            agent.GestureAtControl(window, target.x(), target.y());
            break;
        }
        }
    }
    agent.HideCharacter();
    agent.endTourWithWindow(window);
}

} // namespace

bool runTour(SpeakingCharacter &agent, QWidget &window, const Tour &steps, const TourGuide &guide)
{
    // The check comes before loading, so a busy character keeps its current tour untouched.
    if (agent.Busy())
        return false;
    agent.LoadCharacter(guide.name, guide.file);
    issueTour(agent, window, steps);
    return true;
}

bool takeOverTour(SpeakingCharacter &agent, QWidget &window, const Tour &steps)
{
    if (agent.Busy())
        return false;
    // Busy is set before any step is issued, so the check above refuses another takeover started
    // meanwhile.
    agent.setBusy(true);
    issueTour(agent, window, steps);
    return true;
}

} // namespace vordana::assistant
