#include "splash.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>

namespace vordana::shell {

SplashWindow::SplashWindow(const QString &picturePath)
    : QLabel(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("splash"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Read as an image and handed over whole: no second copy of the
    // picture, and none kept in the pixmap cache after the splash is gone.
    const QPixmap picture = QPixmap::fromImage(QImage(picturePath));
    if (picture.isNull()) {
        setText(QStringLiteral("Vordana"));
        setStyleSheet(QStringLiteral("font-size: 40px; font-weight: bold; color: #3050c0; background: white;"));
        setAlignment(Qt::AlignCenter);
        resize(480, 300);
    } else {
        setPixmap(picture);
        resize(picture.size());
    }
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void SplashWindow::mousePressEvent(QMouseEvent *)
{
    close();
}

} // namespace vordana::shell
