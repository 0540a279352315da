#include "application.h"

#include "error.h"
#include "messages.h"
#include "base/version.h"

namespace vordana {

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    // The name alone, not a display name: a set display name is appended
    // to every window title, which then no longer fits a small window.
    setApplicationName(QStringLiteral("Vordana"));
    setApplicationVersion(QLatin1String(programVersion));
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const Error &e) {
        Messages::error(e.text());
    } catch (const std::exception &e) {
        Messages::error(QString::fromLocal8Bit(e.what()));
    }
    return false;
}

} // namespace vordana
