#include "application.h"

#include "error.h"
#include "messages.h"

namespace vordana {

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Vordana"));
    setApplicationDisplayName(QStringLiteral("Vordana"));
    setApplicationVersion(QStringLiteral("2001.1"));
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
