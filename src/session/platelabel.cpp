/*
 * Paints a label's text on a rounded backing sized to the text, shrinking the font when the text
 * is wider than the label. The backing colour comes from backingFor on the text colour; text that
 * fits is then drawn by QLabel itself over the backing.
 */
#include "platelabel.h"

#include "labelcontrast.h"

#include <QPainter>

namespace vordana::session {

PlateLabel::PlateLabel(const QString &name, const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setObjectName(name);
    setAttribute(Qt::WA_TranslucentBackground);
    setIndent(7);
}

void PlateLabel::paintEvent(QPaintEvent *event)
{
    if (text().isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A text wider than the label (a long word spelled out) is drawn in a
    // smaller size that fits, so neither end is cut off.
    QFont fitted = font();
    const int room = width() - 2 * indent();
    const int wide = QFontMetrics(fitted).horizontalAdvance(text());
    // With a 200-pixel label and the indent of 7 the room is 186; a 372-pixel text at 20 pixels is
    // drawn at 10 pixels, never under 8.
    const bool shrink = wide > room && room > 0;
    if (shrink)
        fitted.setPixelSize(std::max(8, QFontInfo(fitted).pixelSize() * room / wide));
    const QFontMetrics fm(fitted);
    const int textWidth = std::min(fm.horizontalAdvance(text()) + 2 * indent(), width());
    QRect plate(0, 0, textWidth, height());
    if (alignment() & Qt::AlignHCenter)
        plate.moveLeft((width() - textWidth) / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(backingFor(palette().color(QPalette::WindowText)));
    p.drawRoundedRect(plate, 7, 7);
    if (shrink) {
        p.setFont(fitted);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(rect().adjusted(indent(), 0, -indent(), 0), int(alignment()), text());
        return;
    }
    // The painter ends before QLabel paints, since QLabel opens its own painter on this widget.
    p.end();
    QLabel::paintEvent(event);
}

} // namespace vordana::session
