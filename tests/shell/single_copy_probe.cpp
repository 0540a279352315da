// Runs the single-copy guard: prints "first" and waits to be raised, or
// prints "second" and ends at once.
#include "shell/singlecopy.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    vordana::shell::SingleCopyGuard guard(QString::fromLocal8Bit(argv[1]));
    if (!guard.isFirstCopy()) {
        std::puts("second");
        return 0;
    }
    QObject::connect(&guard, &vordana::shell::SingleCopyGuard::raiseRequested, [] {
        std::puts("raised");
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    std::puts("first");
    std::fflush(stdout);
    QTimer::singleShot(20000, &app, [] { QCoreApplication::exit(3); });
    return app.exec();
}
