#pragma once

#include <QStringList>

class QWidget;

namespace vordana::test {

// The controls of the window, shown or hidden, that a screen reader could
// only call by their kind: each that takes the focus, is pressed, typed in,
// chosen from or read as a value, and has no accessible name. Each line
// names the control's object name, role and place.
QStringList unnamedControls(QWidget &window);

} // namespace vordana::test
