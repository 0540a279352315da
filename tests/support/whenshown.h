#pragma once

#include <QApplication>
#include <QTimer>

#include <functional>

namespace vordana::test {

// Runs fn on the next modal dialog of the given type once it is showing,
// so a test can work a dialog that the code under test opens with exec().
template <typename Dialog> void whenShown(std::function<void(Dialog *)> fn)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, fn] {
        auto *d = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!d || !d->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        fn(d);
    });
    timer->start();
}

} // namespace vordana::test
