#include "messages.h"

#include <QApplication>
#include <QMessageBox>

namespace vordana {
namespace {

class BoxMessages final : public Messages {
protected:
    Answer ask(Icon icon, const QString &text, Buttons buttons) override
    {
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(QApplication::applicationDisplayName());
        box.setText(text);
        switch (icon) {
        case Icon::Error: box.setIcon(QMessageBox::Critical); break;
        case Icon::Information: box.setIcon(QMessageBox::Information); break;
        case Icon::Confirmation: box.setIcon(QMessageBox::Question); break;
        }
        if (buttons == Buttons::YesNo) {
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
        }
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return Answer::Ok;
    }
};

Messages *&installed()
{
    static Messages *service = nullptr;
    return service;
}

} // namespace

Messages::Answer Messages::show(Icon icon, const QString &text, Buttons buttons)
{
    if (Messages *service = installed())
        return service->ask(icon, text, buttons);
    static BoxMessages boxes;
    Messages &real = boxes;
    return real.ask(icon, text, buttons);
}

void Messages::install(Messages *service)
{
    installed() = service;
}

} // namespace vordana
