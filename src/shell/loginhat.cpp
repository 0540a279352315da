/*
 * Paints a wizard's hat picture once, at construction, into a transparent square pixmap and shows
 * it on a fixed-size label with a help cursor. A left-button release over the label is turned into
 * the clicked signal. drawStar draws the three stars that hatPicture puts on the cone.
 */
#include "loginhat.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <numbers>

namespace vordana::shell {

namespace {

// Sets both the pixmap and the label size; every drawing coordinate in hatPicture lies within 0 to
// 40.
constexpr int hatSize = 40;

void drawStar(QPainter &p, QPointF centre, qreal radius)
{
    QPainterPath star;
    // Ten corners alternate between the full radius and 0.45 of it, 36 degrees apart. At i = 0 the
    // angle is -pi/2, so the first outer point is straight above the centre.
    for (int i = 0; i < 10; ++i) {
        const qreal r = i % 2 == 0 ? radius : radius * 0.45;
        const qreal angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const QPointF point = centre + QPointF(r * std::cos(angle), r * std::sin(angle));
        if (i == 0)
            star.moveTo(point);
        else
            star.lineTo(point);
    }
    star.closeSubpath();
    p.drawPath(star);
}

QPixmap hatPicture()
{
    QPixmap pixmap(hatSize, hatSize);
    // The transparent fill leaves only the hat visible over the window behind it.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x1b, 0x1f, 0x5c), 1.2));

    // The cone, its tip bent over to the right.
    QPainterPath cone;
    cone.moveTo(9, 31);
    cone.cubicTo(14, 22, 17, 10, 24, 4);
    cone.quadTo(31, 2, 33, 9);
    cone.quadTo(28, 7, 27, 12);
    cone.cubicTo(27, 19, 29, 26, 31, 31);
    cone.closeSubpath();
    p.setBrush(QColor(0x3a, 0x3f, 0xb0));
    p.drawPath(cone);

    // The brim.
    p.setBrush(QColor(0x2c, 0x30, 0x8c));
    // The brim runs from y 28 to 36, so drawing it after the cone covers the cone's base at y 31.
    p.drawEllipse(QRectF(3, 28, 34, 8));

    // A golden band and stars.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf2, 0xc2, 0x2e));
    QPainterPath band;
    band.moveTo(10.5, 28);
    band.lineTo(30, 28);
    band.lineTo(30.8, 30.5);
    band.lineTo(9.5, 30.5);
    band.closeSubpath();
    p.drawPath(band);
    drawStar(p, QPointF(20, 19), 3.6);
    drawStar(p, QPointF(25, 11), 2.2);
    drawStar(p, QPointF(15, 25), 1.8);
    return pixmap;
}

} // namespace

TourHat::TourHat(QWidget *parent) : QLabel(parent)
{
    setPixmap(hatPicture());
    setFixedSize(hatSize, hatSize);
    setCursor(Qt::WhatsThisCursor);
}

void TourHat::mouseReleaseEvent(QMouseEvent *event)
{
    // The click counts only if the pointer is still over the label on release, so pressing and
    // dragging away cancels it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

} // namespace vordana::shell
