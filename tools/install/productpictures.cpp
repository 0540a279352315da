/*
 * Paints the start-up picture and the About picture with QPainter into fresh ARGB images, with no
 * window involved. Each picture has a gradient background, toy letter blocks or a star and a
 * pencil, and the product name drawn twice to give it a drop shadow. The helpers save and restore
 * the painter state around their own translate and rotate, so the caller's coordinates are the
 * same after each call.
 */
#include "productpictures.h"

#include "base/version.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace vordana::install {
namespace {

// Sizes are set in pixels, so text has the same size in the image whatever the screen resolution.
QFont font(int pixelSize, bool bold)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// A toy letter block, slightly turned.
void letterBlock(QPainter &p, QPointF centre, double size, double angle, const QColor &color, QChar letter)
{
    // The painter is moved to the centre and turned, so the block is drawn around the origin;
    // restore undoes both.
    p.save();
    p.translate(centre);
    p.rotate(angle);
    const QRectF box(-size / 2, -size / 2, size, size);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50));
    // The shadow is drawn first, 4 to the right and 5 down, so the block covers most of it.
    p.drawRoundedRect(box.translated(4, 5), 10, 10);
    p.setBrush(color);
    p.drawRoundedRect(box, 10, 10);
    p.setPen(QPen(color.lighter(140), 3));
    p.setBrush(Qt::NoBrush);
    // A lighter border inset by 6 pixels on each side gives the block its raised edge.
    p.drawRoundedRect(box.adjusted(6, 6, -6, -6), 7, 7);
    p.setPen(Qt::white);
    // The letter is 60 % of the block, so a 64-pixel block gets a 38-pixel letter.
    p.setFont(font(int(size * 0.6), true));
    p.drawText(box, Qt::AlignCenter, QString(letter));
    p.restore();
}

// The shadow is drawn first, 3 pixels right and down, so the coloured text lies over it.
void shadowedText(QPainter &p, const QRectF &box, const QString &text, const QFont &f, const QColor &color)
{
    p.setFont(f);
    p.setPen(QColor(0, 0, 0, 70));
    p.drawText(box.translated(3, 3), Qt::AlignCenter, text);
    p.setPen(color);
    p.drawText(box, Qt::AlignCenter, text);
}

// The pencil is drawn with its tip at the origin, pointing along the x axis before rotation. Its
// parts are fractions of length: wood tip 0.18, body 0.62, ferrule 0.07 and eraser 0.13, which add
// up to 1.0, with a width of 0.14 times the length (12.88 pixels for 92).
void pencil(QPainter &p, QPointF tip, double length, double angle)
{
    p.save();
    p.translate(tip);
    p.rotate(angle);
    const double w = length * 0.14;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(245, 215, 160));
    p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(length * 0.18, -w / 2), QPointF(length * 0.18, w / 2)}));
    p.setBrush(QColor(60, 60, 70));
    // The dark lead is the first 0.06 of the wooden tip, drawn over it.
    p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(length * 0.06, -w / 6), QPointF(length * 0.06, w / 6)}));
    p.setBrush(QColor(255, 195, 40));
    p.drawRect(QRectF(length * 0.18, -w / 2, length * 0.62, w));
    p.setBrush(QColor(190, 190, 200));
    p.drawRect(QRectF(length * 0.8, -w / 2, length * 0.07, w));
    p.setBrush(QColor(240, 120, 140));
    p.drawRoundedRect(QRectF(length * 0.87, -w / 2, length * 0.13, w), 4, 4);
    p.restore();
}

} // namespace

QImage splashPicture()
{
    // No transparent fill is needed, because the gradient below covers every pixel.
    QImage image(480, 300, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient g(0, 0, 480, 300);
    g.setColorAt(0, QColor(70, 140, 235));
    g.setColorAt(1, QColor(140, 100, 225));
    p.fillRect(image.rect(), g);

    // Three blocks around the centre line x = 240, each turned a little differently.
    letterBlock(p, {150, 78}, 64, -8, QColor(235, 80, 80), QLatin1Char('A'));
    letterBlock(p, {240, 70}, 64, 4, QColor(60, 180, 100), QLatin1Char('B'));
    letterBlock(p, {330, 80}, 64, 10, QColor(250, 160, 40), QLatin1Char('C'));

    shadowedText(p, QRectF(0, 125, 480, 80), QStringLiteral("Vordana"), font(64, true), Qt::white);
    shadowedText(p, QRectF(0, 200, 480, 34), QStringLiteral("Spelling Tutor"), font(24, false), QColor(255, 240, 190));
    p.setFont(font(13, false));
    p.setPen(QColor(235, 235, 255));
    // The box ends 10 pixels short of the right edge, so the version text keeps a margin.
    p.drawText(QRectF(0, 262, 470, 28), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Version ") + QLatin1String(programVersion));
    return image;
}

QImage aboutPicture()
{
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels are not initialised; only the circle is painted, so the corners must
    // be cleared.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient g(0, 0, 0, 200);
    g.setColorAt(0, QColor(110, 170, 245));
    g.setColorAt(1, QColor(150, 110, 230));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QRectF(4, 4, 192, 192));

    QPainterPath star;
    // Ten points alternate between outer radius 26 (even i) and inner radius 11, each 36 degrees
    // apart, starting straight up; i = 0 gives (140, 32).
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? 11 : 26, a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const QPointF pt(140 + r * std::cos(a), 58 + r * std::sin(a));
        // The first point starts the path, and each later one draws a line to it.
        i ? star.lineTo(pt) : star.moveTo(pt);
    }
    star.closeSubpath();
    p.setBrush(QColor(255, 220, 80));
    p.drawPath(star);

    // A rotation of -40 degrees sends the pencil's body up and to the right of its tip at (40,
    // 120).
    pencil(p, {40, 120}, 92, -40);
    shadowedText(p, QRectF(0, 126, 200, 44), QStringLiteral("Vordana"), font(32, true), Qt::white);
    return image;
}

} // namespace vordana::install
