#pragma once

#include <QObject>

namespace vordana::ui {

// Installed on the application: Enter or Return on a focused push button
// presses it, as Space does, in every window (Qt presses only a dialog's
// default button). Enter in a text box keeps its own meaning.
class EnterPressesButtons : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace vordana::ui
