#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace vordana::people {

// Runs action each time the focus leaves the box for another control of its
// window (Tab, a click elsewhere); switching to another window or opening a
// list is not leaving it.
void whenLeft(QWidget *box, std::function<void()> action);

} // namespace vordana::people
