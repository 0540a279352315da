/*
 * Builds the guided tours for the main window and the login window as ordered lists of steps:
 * speech, pointing and animations. A Tour starts from a brace list and grows with << or +, so the
 * steps run in the order they are appended. The main tour puts an administrator section between
 * its fixed opening and its closing hint. The login tour first works out points on the name list
 * in the window's coordinates.
 */
#include "tours.h"

#include <QWidget>

namespace vordana::shell {

using namespace assistant;

Tour mainWindowTour(const QWidget &studentTestingButton, const QWidget &testResultsButton)
{
    Tour tour = {say(QStringLiteral("Hello. I am Merlin.")),
                 pointAt(studentTestingButton),
                 say(QStringLiteral("This is the main program window. To start a test or practice session, click on "
                                    "this button.")),
                 play(QStringLiteral("Blink")),
                 say(QStringLiteral("To Exit, click the X in the upper right hand corner of this window."))};
    // isVisible is true only when the button and all its ancestors are shown, so a tour built
    // before the window shows leaves out the administrator section.
    if (testResultsButton.isVisible()) {
        tour << pointAt(testResultsButton)
             << say(QStringLiteral("Since you have administrative privileges, you can view the results of student's "
                                   "lessons. Click this button to view a student's test results."))
             << pointAt(QPoint(0, 0), QPoint(0, 0))
             << say(QStringLiteral("You also have several administrative options from the administration menu. "
                                   "These include several wizards for performing various tasks."))
             << say(QStringLiteral("From these menu items you can add new courses and lessons. You may also edit "
                                   "courses and lessons that already exist."));
    }
    tour << pointAt(QPoint(175, 0), QPoint(200, 0))
         << say(QStringLiteral("For more detailed help, be sure to click the Help menu. Then click Contents."))
         << thankYou();
    return tour;
}

Tour loginTour(const QWidget &window, const QWidget &nameList, const QWidget &loginTypeBox)
{
    // The name list's top-left corner in window coordinates; mapTo needs window to be one of the
    // list's ancestors.
    const QPoint topLeft = nameList.mapTo(&window, QPoint(0, 0));
    // The top-right corner: a list at (40, 60) that is 200 wide gives (240, 60), so the pointer
    // below goes from (220, 60) to it.
    const QPoint topRight = topLeft + QPoint(nameList.width(), 0);
    return Tour{say(QStringLiteral("Hello. I am Merlin.")),
                say(QStringLiteral("\\Map=\"Welcome to Vordana.\"=\"Welcome to Vordana.\"\\")),
                pointAt(nameList, 1000),
                say(QStringLiteral("This is the login window. Type your login name here and press enter.")),
                pointAt(topRight - QPoint(20, 0), topRight, 1000),
                say(QStringLiteral("You may also click the down arrow button to display a list of names. To select "
                                   "your name from the list, click on it.")),
                play(QStringLiteral("Explain")),
                say(QStringLiteral("Click OK after you have entered your login name.")),
                pointAt(loginTypeBox, 0),
                say(QStringLiteral("If you are registered as a teacher, click on teacher and then login as "
                                   "previously instructed."))} +
           thankYou();
}

} // namespace vordana::shell
