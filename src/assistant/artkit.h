#pragma once

// Drawing helpers shared by the character pictures. The pictures are drawn
// in a box 100 units wide and 100 high, feet at the bottom.

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>

namespace vordana::assistant::art {

// Turns the painter so that +y runs down an arm raised by angle degrees at
// the shoulder, draws the arm, and turns back. left is the viewer's left.
template <class Draw>
void alongArm(QPainter &p, QPointF shoulder, double angle, bool left, Draw draw)
{
    p.save();
    p.translate(shoulder);
    p.rotate(left ? angle : -angle);
    draw();
    p.restore();
}

// A limb from the origin down +y: width w0 at the top, w1 at the end.
QPainterPath taperedLimb(double length, double w0, double w1);

// An eye with a pupil and a lid closed by the fraction lid (0 open, 1 shut).
void eye(QPainter &p, QPointF centre, double rx, double ry, double lid, const QColor &lidColour,
         const QColor &iris = QColor(40, 30, 30));

void star(QPainter &p, QPointF centre, double radius, const QColor &colour);
// A four-pointed glint.
void twinkle(QPainter &p, QPointF centre, double radius, const QColor &colour);

QPen outline(const QColor &colour, double width = 0.8);

} // namespace vordana::assistant::art
