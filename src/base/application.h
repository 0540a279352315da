#pragma once

#include <QApplication>

namespace vordana {

// The program's application object. Its one top-level handler is the
// general error display: an error that no handler caught is shown with its
// text, the interrupted handler ends, and the program goes on.
class Application : public QApplication {
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace vordana
