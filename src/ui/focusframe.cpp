/*
 * Draws the current style's focus rectangle over a widget, but only while that widget has the
 * focus.
 */
#include "focusframe.h"

#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QWidget>

namespace vordana::ui {

void paintFocusFrame(QWidget &widget)
{
    if (!widget.hasFocus())
        return;
    QStylePainter p(&widget);
    QStyleOptionFocusRect frame;
    frame.initFrom(&widget);
    p.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
}

} // namespace vordana::ui
