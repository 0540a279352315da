#pragma once

#include "base/messages.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace vordana::test {

// Stands in for the message service: records every text and answers Yes/No
// questions from a queue (an empty queue answers Yes).
class ScriptedMessages final : public Messages {
public:
    struct Shown {
        Icon icon;
        QString text;
        Buttons buttons;
    };

    ScriptedMessages() { Messages::install(this); }
    ~ScriptedMessages() override { Messages::install(nullptr); }

    void answerNext(Answer answer) { answers_.append(answer); }
    const QList<Shown> &shown() const { return shown_; }
    QStringList texts() const
    {
        QStringList out;
        for (const Shown &s : shown_)
            out << s.text;
        return out;
    }
    void clear() { shown_.clear(); }
    // Runs at each message while it is shown, to look at the windows then.
    void whileShown(std::function<void(const Shown &)> look) { look_ = std::move(look); }

protected:
    Answer ask(Icon icon, const QString &text, Buttons buttons) override
    {
        shown_.append({icon, text, buttons});
        if (look_)
            look_(shown_.last());
        if (buttons == Buttons::Ok)
            return Answer::Ok;
        return answers_.isEmpty() ? Answer::Yes : answers_.takeFirst();
    }

private:
    QList<Shown> shown_;
    QList<Answer> answers_;
    std::function<void(const Shown &)> look_;
};

} // namespace vordana::test
