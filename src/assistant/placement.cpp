#include "placement.h"

#include <QMainWindow>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace vordana::assistant {

const QWidget &clientArea(const QWidget &window)
{
    if (const auto *main = qobject_cast<const QMainWindow *>(&window))
        if (main->centralWidget())
            return *main->centralWidget();
    return window;
}

WindowFrame frameOf(const QWidget &window)
{
    const QRect frame = window.frameGeometry();
    return {frame.x(), frame.y(), frame.height(), clientArea(window).height()};
}

QPoint moveTarget(const WindowFrame &window, int left, int top, int characterWidth, int characterHeight)
{
    const int x = window.left + left - characterWidth;
    const int y = window.top + (window.height - window.clientHeight) + top - characterHeight / 3;
    return {std::max(x, 0), std::max(y, 0)};
}

QPoint gestureTarget(const WindowFrame &window, int left, int top)
{
    return {window.left + left, window.top + (window.height - window.clientHeight) + top};
}

QPoint narratorTarget(const WindowFrame &window, int characterHeight)
{
    return {window.left, std::max(window.top - characterHeight, 0)};
}

qint16 toScreenCoordinate(int value)
{
    return qint16(std::clamp<int>(value, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}

} // namespace vordana::assistant
