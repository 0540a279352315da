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
    const QFontMetrics fm(font());
    const int textWidth = std::min(fm.horizontalAdvance(text()) + 14, width());
    QRect plate(0, 0, textWidth, height());
    if (alignment() & Qt::AlignHCenter)
        plate.moveLeft((width() - textWidth) / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(backingFor(palette().color(QPalette::WindowText)));
    p.drawRoundedRect(plate, 7, 7);
    p.end();
    QLabel::paintEvent(event);
}

} // namespace vordana::session
