/*
 * Draws letter tiles and wraps one in a clickable label. letterTile paints a rounded tile shaded
 * from a colour picked by the letter's distance from 'A', with a faint offset shadow under the
 * white letter; LetterPicture shows that pixmap at a fixed square size and emits clicked on a left
 * press.
 */
#include "letterpictures.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace vordana::session {
namespace {

// Neighbouring letters get different colours, so a row of tiles reads as a
// row of separate letters.
const QColor tileColours[] = {QColor(0xe8, 0x3e, 0x3e), QColor(0xf5, 0x8f, 0x1e), QColor(0xf2, 0xc5, 0x1c),
                              QColor(0x3c, 0xb3, 0x4a), QColor(0x1e, 0x9b, 0xe0), QColor(0x7a, 0x4c, 0xd9),
                              QColor(0xe0, 0x4c, 0xa8)};

} // namespace

QPixmap letterTile(QChar letter, int size)
{
    // The colour cycles through the seven entries: 'A' takes the first, 'C' the third and 'H',
    // seven on from 'A', the first again.
    const int index = letter.unicode() - 'A';
    const QColor base = tileColours[index % std::size(tileColours)];
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Inset by one pixel so the 1.2-pixel border is not clipped at the pixmap's edge.
    const QRectF tile(1, 1, size - 2, size - 2);
    QLinearGradient shade(tile.topLeft(), tile.bottomLeft());
    shade.setColorAt(0, base.lighter(135));
    shade.setColorAt(1, base.darker(115));
    p.setPen(QPen(base.darker(160), 1.2));
    p.setBrush(shade);
    // The corner radius and the letter's pixel size both scale with the tile: at 30 pixels the
    // radius is 6.6 and the letter 18 pixels.
    p.drawRoundedRect(tile, size * 0.22, size * 0.22);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(int(size * 0.62));
    p.setFont(font);
    p.setPen(QColor(0, 0, 0, 90));
    p.drawText(tile.translated(1, 1), Qt::AlignCenter, QString(letter));
    p.setPen(Qt::white);
    p.drawText(tile, Qt::AlignCenter, QString(letter));
    return pm;
}

LetterPicture::LetterPicture(QChar letter, QWidget *parent) : QLabel(parent), letter_(letter)
{
    setObjectName(QStringLiteral("letter") + letter);
    setTileSize(size);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Letter %1").arg(letter));
    setToolTip(QStringLiteral("Click to type the letter %1").arg(letter));
}

void LetterPicture::setTileSize(int pixels)
{
    // Redraws only when the size changes or no tile is drawn yet; the constructor's first call
    // finds no pixmap and so draws.
    if (width() == pixels && !pixmap().isNull())
        return;
    setPixmap(letterTile(letter_, pixels));
    setFixedSize(pixels, pixels);
}

void LetterPicture::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

} // namespace vordana::session
