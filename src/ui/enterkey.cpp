/*
 * Filters key presses so that Enter on a focused, enabled push button clicks it and swallows the
 * key.
 */
#include "enterkey.h"

#include <QKeyEvent>
#include <QPushButton>

namespace vordana::ui {

bool EnterPressesButtons::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    // Any modifier other than the keypad one, such as Shift or Ctrl, leaves the key alone.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    auto *button = qobject_cast<QPushButton *>(watched);
    if (!button || !button->hasFocus() || !button->isEnabled())
        return false;
    button->click();
    return true;
}

} // namespace vordana::ui
