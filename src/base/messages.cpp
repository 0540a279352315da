#include "messages.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace vordana {
namespace {

// More lines than this and the text goes into a box that scrolls, so the
// window and its buttons stay on the screen.
constexpr int longTextLines = 25;

QMessageBox::Icon boxIcon(Messages::Icon icon)
{
    switch (icon) {
    case Messages::Icon::Error: return QMessageBox::Critical;
    case Messages::Icon::Information: return QMessageBox::Information;
    case Messages::Icon::Confirmation: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// A message of many lines (an import's list of skipped lines): the icon,
// the text in a read-only box that scrolls, and the buttons below it.
Messages::Answer askWithLongText(Messages::Icon icon, const QString &text, Messages::Buttons buttons)
{
    QDialog box(QApplication::activeWindow());
    box.setWindowTitle(QApplication::applicationDisplayName());
    auto *picture = new QLabel(&box);
    const QStyle::StandardPixmap pictures[] = {QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxInformation,
                                               QStyle::SP_MessageBoxQuestion};
    const int side = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    picture->setPixmap(box.style()->standardIcon(pictures[int(icon)], nullptr, &box).pixmap(side, side));
    picture->setAlignment(Qt::AlignTop);
    auto *area = new QPlainTextEdit(text, &box);
    area->setReadOnly(true);
    // The keys move through the text too, not only the mouse.
    area->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    area->setLineWrapMode(QPlainTextEdit::NoWrap);
    area->setTabChangesFocus(true);
    const QFontMetrics metrics = area->fontMetrics();
    const QRect screen = (box.screen() ? box.screen() : QGuiApplication::primaryScreen())->availableGeometry();
    area->setMinimumSize(std::min(metrics.averageCharWidth() * 80, screen.width() * 2 / 3),
                         std::min(metrics.lineSpacing() * longTextLines, screen.height() / 2));
    auto *answers = new QDialogButtonBox(&box);
    QPushButton *first = nullptr;
    if (buttons == Messages::Buttons::YesNo) {
        first = answers->addButton(QDialogButtonBox::Yes);
        answers->addButton(QDialogButtonBox::No);
    } else {
        first = answers->addButton(QDialogButtonBox::Ok);
    }
    QObject::connect(answers, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    QObject::connect(answers, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    auto *row = new QHBoxLayout;
    row->addWidget(picture);
    row->addWidget(area, 1);
    auto *layout = new QVBoxLayout(&box);
    layout->addLayout(row, 1);
    layout->addWidget(answers);
    first->setDefault(true);
    first->setFocus();
    const bool yes = box.exec() == QDialog::Accepted;
    if (buttons == Messages::Buttons::Ok)
        return Messages::Answer::Ok;
    return yes ? Messages::Answer::Yes : Messages::Answer::No;
}

class BoxMessages final : public Messages {
protected:
    Answer ask(Icon icon, const QString &text, Buttons buttons) override
    {
        if (text.count(QLatin1Char('\n')) >= longTextLines)
            return askWithLongText(icon, text, buttons);
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(QApplication::applicationDisplayName());
        box.setText(text);
        box.setIcon(boxIcon(icon));
        if (buttons == Buttons::YesNo) {
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
        }
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return Answer::Ok;
    }
};

// A splash picture stays above every other window, so a message at start-up
// would open hidden under it: the splash steps aside first.
void hideSplashes()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->windowType() == Qt::SplashScreen && window->isVisible())
            window->hide();
}

Messages *&installed()
{
    static Messages *service = nullptr;
    return service;
}

} // namespace

Messages::Answer Messages::show(Icon icon, const QString &text, Buttons buttons)
{
    hideSplashes();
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
