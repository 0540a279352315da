// Runs the single-copy guard: prints "first" and waits to be raised, then
// answers with the window title given as its second argument; or prints
// "second" and the title the running copy answered with, and ends at once.
#include "shell/singlecopy.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    vordana::shell::SingleCopyGuard guard(QString::fromLocal8Bit(argv[1]));
    if (!guard.isFirstCopy()) {
        std::printf("second %s\n", qPrintable(guard.raisedWindow()));
        return 0;
    }
    const QString title = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    guard.answerWith([title] {
        std::puts("raised");
        std::fflush(stdout);
        QTimer::singleShot(0, [] { QCoreApplication::quit(); });
        return title;
    });
    std::puts("first");
    std::fflush(stdout);
    QTimer::singleShot(20000, &app, [] { QCoreApplication::exit(3); });
    return app.exec();
}
