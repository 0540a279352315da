/*
 * Computes screen positions for a character and its balloon: where to stand beside a window near a
 * control, where the balloon's left edge goes, and how points given relative to a window become
 * screen points. WindowFrame keeps the frame's top-left corner, its full height and the client
 * area's height. gestureTarget uses that difference as the offset above the client area.
 * toScreenCoordinate clamps a value into the 16-bit range.
 */
#include "placement.h"

#include <QMainWindow>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace vordana::assistant {

const QWidget &clientArea(const QWidget &window)
{
    // For a main window the client area is its central widget, so the frame height minus the
    // client height also takes in the menu bar, toolbars and any status bar.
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

QPoint placeBeside(const QRect &screen, const QRect &window, QPoint control, QSize character)
{
    const int width = character.width();
    const int height = character.height();
    // QRect's right() is inclusive, hence the +1. The max keeps the clamp bounds ordered when the
    // character is wider than the screen, which pins it to the screen's left edge.
    const auto insideX = [&](int x) { return std::clamp(x, screen.left(), std::max(screen.left(), screen.right() + 1 - width)); };
    const auto insideY = [&](int y) { return std::clamp(y, screen.top(), std::max(screen.top(), screen.bottom() + 1 - height)); };
    // Beside a control: a third of its own height above the control's top.
    const int besideY = insideY(control.y() - height / 3);
    const bool roomLeft = window.left() - screen.left() >= width;
    const bool roomRight = screen.right() - window.right() >= width;
    if (roomLeft || roomRight) {
        // With room on both sides, the side nearer the control wins, and a tie goes left. For a
        // window spanning x 100..499 and a control at x 250, the distances are 150 and 249, so the
        // character stands on the left.
        const bool left = roomLeft && (!roomRight || control.x() - window.left() <= window.right() - control.x());
        return {left ? window.left() - width : window.right() + 1, besideY};
    }
    // With no room at either side, the character stands above or below the window, with its right
    // edge just left of the control's x.
    const int besideX = insideX(control.x() - width);
    const bool roomAbove = window.top() - screen.top() >= height;
    const bool roomBelow = screen.bottom() - window.bottom() >= height;
    if (roomAbove || roomBelow) {
        const bool above = roomAbove && (!roomBelow || control.y() - window.top() <= window.bottom() - control.y());
        return {besideX, above ? window.top() - height : window.bottom() + 1};
    }
    // With no room around the window at all, the character stands over the window, beside the
    // control.
    return {besideX, besideY};
}

int balloonLeft(const QRect &screen, const QRect &character, const QRect &window, int width)
{
    // The balloon starts centred on the character. A character left of the window pushes the
    // balloon's right edge to at most the window's left; one to the right pushes the balloon to
    // start at or past the window's right edge.
    int left = character.center().x() - width / 2;
    if (!window.isEmpty()) {
        // The side is the one the character's middle is on, so that a
        // window that moved a pixel or two since does not change it.
        if (character.center().x() < window.left())
            left = std::min(left, window.left() - width);
        else if (character.center().x() > window.right())
            left = std::max(left, window.right() + 1);
    }
    // On a screen spanning x 0..1919, a balloon 300 wide is clamped to a left edge between 0 and
    // 1620.
    return std::clamp(left, screen.left(), std::max(screen.left(), screen.right() + 1 - width));
}

QPoint gestureTarget(const WindowFrame &window, int left, int top)
{
    // left and top are relative to the client area, so the frame height above it is added.
    return {window.left + left, window.top + (window.height - window.clientHeight) + top};
}

QPoint narratorTarget(const WindowFrame &window, int characterHeight)
{
    // The character stands just above the window's top edge, but never above y 0.
    return {window.left, std::max(window.top - characterHeight, 0)};
}

qint16 toScreenCoordinate(int value)
{
    // Example: 40000 becomes 32767 and −40000 becomes −32768.
    return qint16(std::clamp<int>(value, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}

} // namespace vordana::assistant
