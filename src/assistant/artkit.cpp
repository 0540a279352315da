/*
 * Path and paint helpers for the character pictures. eye, star and twinkle save the painter, set
 * their own pen and brush and restore it afterwards, so the caller's painter state survives;
 * taperedLimb and outline only return a path or a pen for the caller to use.
 */
#include "artkit.h"

#include <cmath>
#include <numbers>

namespace vordana::assistant::art {

QPainterPath taperedLimb(double length, double w0, double w1)
{
    QPainterPath path;
    // The top edge spans the origin. The sides bow out 1 unit past the end width at 60% of the
    // length, and the end is rounded by a curve dipping 0.3*w1 below it: for length 20 and w1 6,
    // its control point sits at y 21.8.
    path.moveTo(-w0 / 2, 0);
    path.lineTo(w0 / 2, 0);
    path.quadTo(w1 / 2 + 1, length * 0.6, w1 / 2, length);
    path.quadTo(0, length + w1 * 0.3, -w1 / 2, length);
    path.quadTo(-w1 / 2 - 1, length * 0.6, -w0 / 2, 0);
    return path;
}

void eye(QPainter &p, QPointF centre, double rx, double ry, double lid, const QColor &lidColour, const QColor &iris)
{
    p.save();
    QPainterPath white;
    white.addEllipse(centre, rx, ry);
    p.setPen(outline(QColor(60, 40, 40), 0.5));
    p.setBrush(Qt::white);
    p.drawPath(white);
    // Clipping to the white keeps the iris, the highlight and the lid inside the eye's ellipse.
    p.setClipPath(white);
    p.setPen(Qt::NoPen);
    p.setBrush(iris);
    p.drawEllipse(centre + QPointF(0, ry * 0.1), rx * 0.55, ry * 0.6);
    p.setBrush(Qt::white);
    p.drawEllipse(centre + QPointF(rx * 0.2, -ry * 0.2), rx * 0.18, ry * 0.18);
    // A lid under 0.01 draws nothing. Otherwise it covers 2*ry*lid from the top, so lid 0.5
    // reaches the centre line, and a darker line marks its edge.
    if (lid > 0.01) {
        p.setBrush(lidColour);
        p.drawRect(QRectF(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry * lid));
        p.setPen(outline(lidColour.darker(160), 0.5));
        p.drawLine(QPointF(centre.x() - rx, centre.y() - ry + 2 * ry * lid),
                   QPointF(centre.x() + rx, centre.y() - ry + 2 * ry * lid));
    }
    p.restore();
}

void star(QPainter &p, QPointF centre, double radius, const QColor &colour)
{
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart, starting straight up at -pi/2 and alternating the full
        // radius with 0.45 of it: i 0 is the top tip and i 1 an inner point at -54 degrees.
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const double r = i % 2 ? radius * 0.45 : radius;
        const QPointF pt = centre + QPointF(std::cos(a) * r, std::sin(a) * r);
        // The first point starts the path and each later one joins it.
        i ? path.lineTo(pt) : path.moveTo(pt);
    }
    path.closeSubpath();
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
    p.restore();
}

void twinkle(QPainter &p, QPointF centre, double radius, const QColor &colour)
{
    QPainterPath path;
    // Control points at 0.22 of the radius pull each edge in toward the centre, giving thin
    // concave arms between the four tips.
    const double w = radius * 0.22;
    path.moveTo(centre + QPointF(0, -radius));
    path.quadTo(centre + QPointF(w, -w), centre + QPointF(radius, 0));
    path.quadTo(centre + QPointF(w, w), centre + QPointF(0, radius));
    path.quadTo(centre + QPointF(-w, w), centre + QPointF(-radius, 0));
    path.quadTo(centre + QPointF(-w, -w), centre + QPointF(0, -radius));
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
    p.restore();
}

QPen outline(const QColor &colour, double width)
{
    QPen pen(colour, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

} // namespace vordana::assistant::art
