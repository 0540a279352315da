#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace vordana::ui {
class DbEdit;
}

namespace vordana::people {

// Runs action each time the focus leaves the box for another control of its
// window (Tab, a click elsewhere); switching to another window or opening a
// list is not leaving it.
void whenLeft(QWidget *box, std::function<void()> action);
// Leaving either name box keeps what it holds, then runs formLoginName,
// which forms the login name from the two names.
void whenNameBoxLeft(ui::DbEdit *firstName, ui::DbEdit *lastName, std::function<void()> formLoginName);

} // namespace vordana::people
