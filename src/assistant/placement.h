#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace vordana::assistant {

// A window's outer position and size and the height of its client area, so
// that the title bar and borders can be added to a control's position.
struct WindowFrame {
    int left = 0;
    int top = 0;
    int height = 0;
    int clientHeight = 0;
};

WindowFrame frameOf(const QWidget &window);

// The part of a window that its controls' positions count from: a main
// window's menu bar belongs to the frame, as the title bar does.
const QWidget &clientArea(const QWidget &window);

// Where a character of the given size stands to present the control at the
// screen point control, so that it leaves the window it explains uncovered:
// beside the window at the control's height, on the side nearer the control
// where the screen has room; else above or below the window; and where the
// window leaves no room at all, just left of the control. Always inside the
// screen.
QPoint placeBeside(const QRect &screen, const QRect &window, QPoint control, QSize character);

// The left edge of a balloon of the given width over a character: centred
// over it, but where the character stands beside the window it explains,
// pulled to the character's outer side so the balloon leaves the window
// uncovered where the screen has room. Always inside the screen.
int balloonLeft(const QRect &screen, const QRect &character, const QRect &window, int width);

// The screen point of the control at (left, top) inside the window.
QPoint gestureTarget(const WindowFrame &window, int left, int top);

// Where a session's narrator sits: on the window's top edge at its left end,
// or at the top of the screen when the window is too high for that.
QPoint narratorTarget(const WindowFrame &window, int characterHeight);

// The character component takes 16-bit screen coordinates.
qint16 toScreenCoordinate(int value);

} // namespace vordana::assistant
