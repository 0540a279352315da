#pragma once

#include <QPoint>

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

// Where a character of the given size stands to present the control at
// (left, top) inside the window: just left of it and a third of its own
// height above the control's top edge, never at negative coordinates.
QPoint moveTarget(const WindowFrame &window, int left, int top, int characterWidth, int characterHeight);

// The screen point of the control at (left, top) inside the window.
QPoint gestureTarget(const WindowFrame &window, int left, int top);

// Where a session's narrator sits: on the window's top edge at its left end,
// or at the top of the screen when the window is too high for that.
QPoint narratorTarget(const WindowFrame &window, int characterHeight);

// The character component takes 16-bit screen coordinates.
qint16 toScreenCoordinate(int value);

} // namespace vordana::assistant
