#pragma once

#include "assistant/tour.h"

#include <QString>

class QWidget;

// The guided tours of the session subsystem's windows: what the character
// says and where it points.
namespace vordana::session {

// The lesson tree's tour: Merlin points at the tree and explains the choice.
assistant::Tour lessonTreeTour(const QWidget &tree);

// The controls the session window's tour points at.
struct SessionTourStops {
    const QWidget &answerBox;
    const QWidget &nextWord;
    const QWidget &sayWord;
    const QWidget &scoreCaption;
    const QWidget &progressBar;
};

// The session window's guide: Merlin, or Genie when Merlin is the lesson's
// own narrator (its AgentCharacter).
assistant::TourGuide sessionTourGuide(const QString &agentCharacter);
// The session window's tour, greeting as the given guide.
assistant::Tour sessionTour(const SessionTourStops &stops, const assistant::TourGuide &guide);

} // namespace vordana::session
