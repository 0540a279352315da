#pragma once

#include <QList>
#include <QPoint>
#include <QString>

class QWidget;

namespace vordana::assistant {

class SpeakingCharacter;

// One step of a window's guided tour.
struct TourStep {
    enum class Kind { Speak, Play, Point, Balloon };
    Kind kind = Kind::Speak;
    QString text;                     // what to say, or the animation's name
    const QWidget *control = nullptr; // the control to walk to and point at
    int speed = 1000;                 // duration of the walk in ms, 0 = jump
    QPoint moveTo;                    // without a control: where to walk
    QPoint gestureAt;                 // and where to point, in the window
};

using Tour = QList<TourStep>;

TourStep say(const QString &text);
TourStep play(const QString &animation);
// Switches the character's word balloon on.
TourStep enableBalloon();
TourStep pointAt(const QWidget &control, int speed = 1000);
// Walks to one point of the window's client area and points at another.
TourStep pointAt(QPoint moveTo, QPoint gestureAt, int speed = 1000);
// The usual close of a tour: a greeting and a thank-you.
Tour thankYou();

// A tour's character: its name and character file.
struct TourGuide {
    QString name;
    QString file;
};
TourGuide merlin();

// Issues a whole tour at once: nothing while the shared character is busy;
// otherwise load the guide, show it, the steps, and hide it. Controls are
// located inside window, and the tour ends when window closes. Returns
// whether the tour was started.
bool runTour(SpeakingCharacter &agent, QWidget &window, const Tour &steps, const TourGuide &guide = merlin());

// The same for a character that is already loaded (at a first start the
// program loads Merlin before the first window's tour): instead of loading,
// the tour takes the character over by setting Busy.
bool takeOverTour(SpeakingCharacter &agent, QWidget &window, const Tour &steps);

} // namespace vordana::assistant
