#pragma once

#include <QString>

namespace vordana {

// Every modal message of the program goes through this one service, so tests
// can replace it with a script that records the texts and gives answers.
// A splash picture on the screen is hidden before a message shows.
class Messages {
public:
    enum class Icon { Error, Information, Confirmation };
    enum class Buttons { Ok, YesNo };
    enum class Answer { Ok, Yes, No };

    virtual ~Messages() = default;

    static Answer show(Icon icon, const QString &text, Buttons buttons);
    static void error(const QString &text) { show(Icon::Error, text, Buttons::Ok); }
    static void information(const QString &text) { show(Icon::Information, text, Buttons::Ok); }
    static bool askYesNo(Icon icon, const QString &text)
    {
        return show(icon, text, Buttons::YesNo) == Answer::Yes;
    }

    // Replaces the service; pass nullptr to return to real message boxes.
    static void install(Messages *service);

protected:
    virtual Answer ask(Icon icon, const QString &text, Buttons buttons) = 0;
};

} // namespace vordana
