/*
 * Draws a small pointed hat into a pixmap and shows it as a fixed 36 by 36 label. The label emits
 * clicked on any mouse press, or on Space, Return or Enter while it has keyboard focus.
 * placeInCorner positions it once for each call, so it does not follow later resizes of the parent
 * by itself. paintEvent lets QLabel draw the pixmap first and then draws a focus frame over it.
 */
#include "hatimage.h"

#include "ui/focusframe.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace vordana::assistant {
namespace {

// Every coordinate is a fraction of size, so the hat scales with it. The cone is drawn first so
// that the brim ellipse covers its base, and the three stars are drawn last with no outline.
QPixmap hatPicture(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    QPainterPath cone;
    cone.moveTo(s * 0.62, s * 0.05);
    cone.cubicTo(s * 0.5, s * 0.3, s * 0.3, s * 0.55, s * 0.22, s * 0.8);
    cone.lineTo(s * 0.8, s * 0.8);
    cone.cubicTo(s * 0.7, s * 0.55, s * 0.68, s * 0.3, s * 0.62, s * 0.05);
    p.setPen(QPen(QColor(0x22, 0x22, 0x66), 1));
    p.setBrush(QColor(0x3a, 0x4c, 0xc8));
    p.drawPath(cone);
    p.setBrush(QColor(0x2a, 0x36, 0x96));
    p.drawEllipse(QRectF(s * 0.06, s * 0.74, s * 0.88, s * 0.18));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xd8, 0x40));
    for (QPointF star : {QPointF(0.5, 0.45), QPointF(0.62, 0.64), QPointF(0.42, 0.66)})
        p.drawEllipse(QPointF(s * star.x(), s * star.y()), s * 0.045, s * 0.045);
    return pm;
}

} // namespace

HatImage::HatImage(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("tourHat"));
    setPixmap(hatPicture(36));
    setFixedSize(36, 36);
    setCursor(Qt::WhatsThisCursor);
    setToolTip(QStringLiteral("Click for a guided tour of this window"));
    setAccessibleName(QStringLiteral("Guided tour"));
    setFocusPolicy(Qt::TabFocus);
}

void HatImage::placeInCorner()
{
    // The label keeps a 4 pixel margin from the right and bottom edges: in a 400 by 300 parent it
    // moves to (360, 260). Without a parent it is only raised.
    if (parentWidget())
        move(parentWidget()->width() - width() - 4, parentWidget()->height() - height() - 4);
    raise();
}

void HatImage::mousePressEvent(QMouseEvent *)
{
    emit clicked();
}

void HatImage::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit clicked();
        break;
    default:
        // Any other key is left to QLabel's own handling rather than being swallowed here.
        QLabel::keyPressEvent(event);
    }
}

void HatImage::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    ui::paintFocusFrame(*this);
}

} // namespace vordana::assistant
