/*
 * Builds the scripted tours a guiding character runs. Each function returns a Tour whose speech,
 * pointing and animation steps are listed in playing order, with thankYou() added after them by +.
 * The lesson tree's tour is a fixed script around one widget. The session window's tour points at
 * the five controls in SessionTourStops, and its greeting depends on the guide that
 * sessionTourGuide picked, so the two session functions are meant to be used together.
 */
#include "tours.h"

namespace vordana::session {

using namespace assistant;

// The greeting is fixed to Merlin; unlike the session tour, no guide is passed in to vary it.
Tour lessonTreeTour(const QWidget &tree)
{
    return Tour{say(QStringLiteral("Hello. I am Merlin.")), pointAt(tree, 1000),
                say(QStringLiteral("This window lists all the courses available. Click on the + symbol next to any "
                                   "course to view all the lessons in that course.")),
                say(QStringLiteral("Then click on a lesson. Finally click Practice or Test to continue."))} +
           thankYou();
}

TourGuide sessionTourGuide(const QString &agentCharacter)
{
    // The comparison is exact and case-sensitive. "Merlin" gives Genie, so a lesson narrated by
    // Merlin gets a different guide, while "merlin" or an empty name falls back to merlin().
    return agentCharacter == QLatin1String("Merlin") ? TourGuide{QStringLiteral("Genie"), QStringLiteral("genie.acs")}
                                                     : merlin();
}

Tour sessionTour(const SessionTourStops &stops, const TourGuide &guide)
{
    // Only the greeting depends on this test. It must match the exact name sessionTourGuide gives
    // Genie; renaming one without the other would make Genie greet as Merlin.
    const bool genie = guide.name == QLatin1String("Genie");
    // enableBalloon() is the first step, ahead of every say step.
    return Tour{enableBalloon(),
                say(genie ? QStringLiteral("Hello. I am Genie. I will help you here because Merlin is busy helping "
                                           "you with your lesson.")
                          : QStringLiteral("Hello. I am Merlin.")),
                pointAt(stops.answerBox),
                say(QStringLiteral("This is the testing window where you practice your spelling words or take a "
                                   "test. When you are asked to spell a word, type your answer here. Then press "
                                   "enter.")),
                play(QStringLiteral("Blink")),
                say(QStringLiteral("If you answered correctly, you will be asked to spell other words until the "
                                   "lesson is completed.")),
                play(QStringLiteral("Blink")),
                say(QStringLiteral("If you misspelled the word, you will be asked to try again.")),
                play(QStringLiteral("GestureUp")),
                say(QStringLiteral("All of the letters in the misspelled word will displayed above your answer.")),
                play(QStringLiteral("Blink")),
                say(QStringLiteral("On the third miss, the word will be spelled for you. Type the correct answer as "
                                   "it is spelled. Then press enter to proceed to the next word.")),
                pointAt(stops.nextWord),
                say(QStringLiteral("Instead of pressing enter after you type your answer, you may click the Next "
                                   "Word button.")),
                play(QStringLiteral("Blink")),
                pointAt(stops.sayWord),
                say(QStringLiteral("Click here to have the word repeated.")),
                play(QStringLiteral("Blink")),
                say(QStringLiteral("For some words, you might see additional buttons. If the sentence button is "
                                   "clicked, a sentence containing the word will be read to you. If the definition "
                                   "button is clicked, a definition of the word will be read to you.")),
                pointAt(stops.scoreCaption),
                say(QStringLiteral("Your score is displayed here in the upper right hand corner.")),
                pointAt(stops.progressBar),
                say(QStringLiteral("Your progress through the lesson is displayed on this horizontal bar graph. As "
                                   "you move through the lesson, the bar moves from left to right."))} +
           thankYou();
}

} // namespace vordana::session
