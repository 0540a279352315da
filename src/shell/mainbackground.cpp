/*
 * Paints the main window's background on every paint event: a white-to-light-blue vertical
 * gradient, a green hill along the bottom, and three lettered blocks. All sizes come from the
 * current rectangle, so the picture scales with the window.
 */
#include "mainbackground.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace vordana::shell {

MainBackground::MainBackground(QWidget *parent) : QWidget(parent)
{
    // paintEvent fills every pixel with the gradient, so no automatic fill is needed.
    setAutoFillBackground(false);
}

void MainBackground::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0, QColor(0xff, 0xff, 0xff));
    sky.setColorAt(1, QColor(0xe4, 0xf1, 0xff));
    p.fillRect(r, sky);

    // A gentle hill along the bottom edge.
    QPainterPath hill;
    hill.moveTo(0, r.height());
    hill.cubicTo(r.width() * 0.3, r.height() * 0.78, r.width() * 0.7, r.height() * 0.95, r.width(), r.height() * 0.82);
    hill.lineTo(r.width(), r.height());
    hill.closeSubpath();
    p.fillPath(hill, QColor(0xc8, 0xea, 0xc0));

    // Letter blocks resting on the hill, left of the buttons.
    const struct {
        QChar letter;
        QColor colour;
    } blocks[] = {{QLatin1Char('A'), QColor(0xe8, 0x5a, 0x5a)},
                  {QLatin1Char('B'), QColor(0x4c, 0xb8, 0x6a)},
                  {QLatin1Char('C'), QColor(0xf0, 0xa8, 0x30)}};
    // The block side is a ninth of the shorter edge but at least 22 px. A 300 px short side gives
    // 33.3; any short side below 198 px stays at 22.
    const qreal size = qMax<qreal>(22, qMin(r.width(), r.height()) / 9);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(int(size * 0.62));
    p.setFont(font);
    for (int i = 0; i < 3; ++i) {
        // Blocks stand 6 px apart and 12 px above the bottom edge; the middle one is raised 6 px
        // more.
        const QRectF box(10 + i * (size + 6), r.height() - size - 12 - (i == 1 ? 6 : 0), size, size);
        p.setPen(Qt::NoPen);
        p.setBrush(blocks[i].colour);
        p.drawRoundedRect(box, size * 0.18, size * 0.18);
        p.setPen(Qt::white);
        p.drawText(box, Qt::AlignCenter, QString(blocks[i].letter));
    }
}

} // namespace vordana::shell
