/*
 * Assembles the guided tour of the new student wizard as one list of steps: spoken lines, pointing
 * at the three widgets the caller passes, and two play steps, followed by the steps thankYou()
 * supplies.
 */
#include "tours.h"

namespace vordana::people {

assistant::Tour newStudentTour(const QWidget &heading, const QWidget &firstName, const QWidget &hat)
{
    using namespace assistant;
    // Each pointAt step stands just before the lines about that widget: the heading before the
    // wizard is named, the first name box before the request to register, the hat before the help
    // hint.
    return Tour{
               say(QStringLiteral("Hello. I am Merlin.")),
               say(QStringLiteral(R"(\Map="Welcome to Vordana."="Welcome to Vordana."\)")),
               pointAt(heading),
               say(QStringLiteral("This is the new student wizard.")),
               pointAt(firstName),
               say(QStringLiteral(R"(In order to use \map="Vordana"="Vordana"\ you need to be registered as a user. )"
                                  R"(Please complete the information requested and click the Finish button.)")),
               play(QStringLiteral("Blink")),
               say(QStringLiteral("In the future, I will refer to you by your first name so be sure to enter it the "
                                  "way you prefer to be called.")),
               say(QStringLiteral("Your login name will be automatically created so do not worry about what to "
                                  "enter there.")),
               say(QStringLiteral("Your birth date and social security number are optional.")),
               pointAt(hat),
               say(QStringLiteral("Whenever you see a picture of my hat in the lower right hand corner (like this "
                                  "one), you can get help by clicking on it.")),
               play(QStringLiteral("Confused")),
               say(QStringLiteral("So if you are confused, click the picture of my hat.")),
           } +
           thankYou();
}

} // namespace vordana::people
