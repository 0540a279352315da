/*
 * Paints the four 800 by 600 pictures offered as backgrounds, entirely in code with QPainter. Each
 * scene starts from a white canvas and a vertical gradient sky, then stacks shapes from back to
 * front with small helpers, so later calls cover earlier ones. Scattered details come from a
 * QRandomGenerator with a fixed seed per scene, so every run gives the same pixels.
 * backgroundPictures pairs each image with a title and a file name.
 */
#include "backgrounds.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <cmath>
#include <numbers>

namespace vordana::install {
namespace {

constexpr int width = 800;
constexpr int height = 600;

QImage canvas()
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

void sky(QPainter &p, const QColor &top, const QColor &bottom, int horizon)
{
    // The gradient runs from y 0 to the horizon while the fill covers the whole picture, so below
    // the horizon the bottom colour continues under Qt's default pad spread.
    QLinearGradient g(0, 0, 0, horizon);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(0, 0, width, height, g);
}

void cloud(QPainter &p, QPointF at, double size)
{
    // Three overlapping ellipses, a large middle one and two lower side puffs, in a nearly opaque
    // white (alpha 235).
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawEllipse(at, size, size * 0.62);
    p.drawEllipse(at + QPointF(-size * 0.8, size * 0.2), size * 0.62, size * 0.45);
    p.drawEllipse(at + QPointF(size * 0.8, size * 0.18), size * 0.7, size * 0.48);
}

// A hill line across the picture: a smooth wave filled down to the bottom.
void hill(QPainter &p, double base, double amplitude, double waves, double phase, const QColor &color)
{
    // Starts at the bottom-left corner and samples the curve every 10 pixels from x 0 to 800, then
    // runs down the right edge and closes, so everything below the curve is filled. The sine
    // argument goes from phase to phase plus waves times pi, so waves 2.2 makes 1.1 full cycles;
    // crests rise above base.
    QPainterPath path(QPointF(0, height));
    for (int x = 0; x <= width; x += 10)
        path.lineTo(x, base - amplitude * std::sin(phase + waves * std::numbers::pi * x / width));
    path.lineTo(width, height);
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(path);
}

void flower(QPainter &p, QPointF at, const QColor &petals)
{
    // The 26-pixel stem is drawn before the petals, so they cover its top.
    p.setPen(QPen(QColor(60, 140, 50), 3));
    p.drawLine(at, at + QPointF(0, 26));
    p.setPen(Qt::NoPen);
    p.setBrush(petals);
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * std::numbers::pi / 5;
        p.drawEllipse(at + QPointF(7 * std::cos(a), 7 * std::sin(a)), 6, 6);
    }
    p.setBrush(QColor(255, 205, 60));
    p.drawEllipse(at, 4.5, 4.5);
}

QImage meadow()
{
    QImage image = canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    sky(p, QColor(120, 200, 255), QColor(220, 243, 255), 420);

    // A radial glow fades from alpha 200 to 0 over 130 pixels round the sun. Then come 12 rays 30
    // degrees apart, running from radius 72 to 92, and last the 58-pixel disc on top.
    QRadialGradient glow(QPointF(680, 110), 130);
    glow.setColorAt(0, QColor(255, 240, 150, 200));
    glow.setColorAt(1, QColor(255, 240, 150, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(680, 110), 130, 130);
    p.setPen(QPen(QColor(255, 210, 60), 6, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 12; ++i) {
        double a = i * std::numbers::pi / 6;
        p.drawLine(QPointF(680 + 72 * std::cos(a), 110 + 72 * std::sin(a)),
                   QPointF(680 + 92 * std::cos(a), 110 + 92 * std::sin(a)));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 215, 70));
    p.drawEllipse(QPointF(680, 110), 58, 58);

    cloud(p, {170, 120}, 48);
    cloud(p, {420, 70}, 36);

    // The farther, higher hill is drawn first, so the lower one at base 480 covers its foot.
    hill(p, 420, 30, 2.2, 0.5, QColor(160, 215, 110));
    hill(p, 480, 24, 1.4, 2.0, QColor(110, 190, 80));

    // A fixed seed repeats the same flowers each time: x anywhere across, y from 500 to 579, and
    // colours cycling through the four below.
    QRandomGenerator random(7);
    const QColor colors[] = {QColor(255, 120, 160), QColor(255, 255, 255), QColor(190, 130, 255),
                             QColor(255, 170, 60)};
    for (int i = 0; i < 45; ++i)
        flower(p, QPointF(random.bounded(width), 500 + random.bounded(80)), colors[i % 4]);
    return image;
}

void fish(QPainter &p, QPointF at, double size, bool facingRight, const QColor &color)
{
    // Save and restore leave the caller's painter unchanged. The fish is drawn round the origin
    // facing right, and scale(-1, 1) mirrors it to face left.
    p.save();
    p.translate(at);
    if (!facingRight)
        p.scale(-1, 1);
    p.setPen(Qt::NoPen);
    p.setBrush(color.darker(115));
    // The darker tail lies from 0.8 to 1.4 sizes behind the centre and is drawn first, so the body
    // overlaps it.
    QPolygonF tail({QPointF(-size * 0.8, 0), QPointF(-size * 1.4, -size * 0.5), QPointF(-size * 1.4, size * 0.5)});
    p.drawPolygon(tail);
    p.setBrush(color);
    p.drawEllipse(QPointF(0, 0), size, size * 0.6);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(size * 0.5, -size * 0.12), size * 0.17, size * 0.17);
    p.setBrush(QColor(30, 30, 50));
    p.drawEllipse(QPointF(size * 0.55, -size * 0.12), size * 0.08, size * 0.08);
    p.restore();
}

void seaweed(QPainter &p, double x, double tall, const QColor &color)
{
    QPainterPath path(QPointF(x, height));
    // Each 30-pixel step up is a quadratic curve bending 18 pixels left on even steps and right on
    // odd ones. Steps continue while y is above height minus tall, so tall 170 gives six steps
    // ending at y 420.
    for (double y = height, i = 0; y > height - tall; y -= 30, ++i)
        path.quadTo(QPointF(x + (int(i) % 2 ? 18 : -18), y - 15), QPointF(x, y - 30));
    p.setPen(QPen(color, 9, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

QImage underTheSea()
{
    QImage image = canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    sky(p, QColor(80, 195, 235), QColor(15, 80, 140), height);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 28));
    // Four faint beams (alpha 28), each a band slanting left as it goes down, starting at x 120,
    // 310, 500 and 690.
    for (int i = 0; i < 4; ++i) {
        double x = 120 + i * 190;
        p.drawPolygon(QPolygonF({QPointF(x, 0), QPointF(x + 70, 0), QPointF(x - 40, height), QPointF(x - 160, height)}));
    }

    QPainterPath sand(QPointF(0, height));
    sand.lineTo(0, 545);
    sand.cubicTo(QPointF(220, 515), QPointF(480, 575), QPointF(800, 530));
    sand.lineTo(width, height);
    p.setBrush(QColor(240, 212, 140));
    p.drawPath(sand);

    seaweed(p, 60, 210, QColor(40, 150, 90));
    seaweed(p, 95, 150, QColor(60, 175, 100));
    seaweed(p, 700, 240, QColor(40, 150, 90));
    seaweed(p, 745, 170, QColor(70, 185, 110));

    fish(p, {230, 220}, 38, true, QColor(255, 150, 40));
    fish(p, {560, 160}, 30, false, QColor(255, 220, 70));
    fish(p, {480, 380}, 44, false, QColor(255, 120, 170));
    fish(p, {300, 450}, 26, true, QColor(140, 230, 120));

    QRandomGenerator random(11);
    p.setPen(QPen(QColor(255, 255, 255, 190), 2));
    p.setBrush(QColor(255, 255, 255, 50));
    for (int i = 0; i < 22; ++i) {
        double r = 4 + random.bounded(9);
        p.drawEllipse(QPointF(random.bounded(width), 30 + random.bounded(460)), r, r);
    }
    return image;
}

void star(QPainter &p, QPointF at, double outer)
{
    QPolygonF points;
    // Ten points alternate between the outer radius and 0.45 of it, 36 degrees apart, starting
    // straight up at minus 90 degrees.
    for (int i = 0; i < 10; ++i) {
        double r = i % 2 ? outer * 0.45 : outer;
        double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        points << at + QPointF(r * std::cos(a), r * std::sin(a));
    }
    p.drawPolygon(points);
}

QImage starryNight()
{
    QImage image = canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    sky(p, QColor(15, 25, 80), QColor(60, 70, 150), 480);

    QRandomGenerator random(3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 230));
    for (int i = 0; i < 120; ++i) {
        // Radii run from 0.8 up to 2.4, and dots are placed only in the top 430 pixels, above the
        // hills.
        double r = 0.8 + random.bounded(1.6);
        p.drawEllipse(QPointF(random.bounded(width), random.bounded(430)), r, r);
    }
    p.setBrush(QColor(255, 225, 110));
    star(p, {150, 90}, 16);
    star(p, {330, 160}, 11);
    star(p, {520, 70}, 13);
    star(p, {90, 260}, 10);

    QPainterPath moon;
    moon.addEllipse(QPointF(660, 120), 62, 62);
    QPainterPath bite;
    bite.addEllipse(QPointF(690, 100), 58, 58);
    p.setBrush(QColor(255, 240, 170));
    // Subtracting a disc shifted 30 right and 20 up leaves a crescent on the lower left.
    p.drawPath(moon.subtracted(bite));

    hill(p, 470, 35, 1.6, 1.0, QColor(45, 55, 120));
    hill(p, 530, 25, 2.4, 2.5, QColor(30, 40, 95));

    // A little house with a lit window on the hill.
    p.setBrush(QColor(90, 60, 110));
    p.drawRect(QRectF(560, 450, 110, 80));
    p.setBrush(QColor(150, 60, 70));
    p.drawPolygon(QPolygonF({QPointF(548, 452), QPointF(615, 395), QPointF(682, 452)}));
    p.setBrush(QColor(255, 215, 90));
    p.drawRect(QRectF(580, 470, 30, 28));
    p.drawRect(QRectF(625, 470, 30, 28));
    return image;
}

void pine(QPainter &p, QPointF base, double tall)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 75, 50));
    p.drawRect(QRectF(base.x() - tall * 0.05, base.y() - tall * 0.15, tall * 0.1, tall * 0.15));
    for (int i = 0; i < 3; ++i) {
        // Each of the three tiers starts a quarter of the height lower, is 0.45 of the height
        // deep, and is 0.08 of the height wider on each side. For tall 120 the tops sit 120, 90
        // and 60 above the base, with half widths 24, 33.6 and 43.2, each capped in white.
        double top = base.y() - tall + i * tall * 0.25, bottom = top + tall * 0.45, half = tall * (0.2 + 0.08 * i);
        p.setBrush(QColor(40, 120, 70));
        p.drawPolygon(QPolygonF({QPointF(base.x(), top), QPointF(base.x() - half, bottom), QPointF(base.x() + half, bottom)}));
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(base.x(), top), QPointF(base.x() - half * 0.35, top + tall * 0.16),
                                 QPointF(base.x() + half * 0.35, top + tall * 0.16)}));
    }
}

void snowman(QPainter &p, QPointF base)
{
    p.setPen(QPen(QColor(170, 190, 215), 2));
    p.setBrush(Qt::white);
    // The balls are centred 40, 102 and 148 above the base and outlined in pale blue; the pen is
    // then turned off for the face, buttons, nose and scarf.
    p.drawEllipse(base + QPointF(0, -40), 42, 40);
    p.drawEllipse(base + QPointF(0, -102), 30, 28);
    p.drawEllipse(base + QPointF(0, -148), 22, 21);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 50));
    p.drawEllipse(base + QPointF(-8, -153), 3, 3);
    p.drawEllipse(base + QPointF(8, -153), 3, 3);
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(base + QPointF(0, -112 + i * 12), 3, 3);
    p.setBrush(QColor(255, 140, 40));
    p.drawPolygon(QPolygonF({base + QPointF(0, -149), base + QPointF(22, -145), base + QPointF(0, -142)}));
    p.setBrush(QColor(220, 50, 60));
    p.drawRect(QRectF(base + QPointF(-24, -130), QSizeF(48, 8)));
}

QImage snowyHills()
{
    QImage image = canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    sky(p, QColor(170, 215, 250), QColor(235, 246, 255), 420);
    cloud(p, {600, 100}, 44);

    // Order sets the depth: the back hill, three pines on it, the front hill, then the snowman and
    // the fourth pine in front.
    hill(p, 380, 40, 1.8, 0.3, QColor(225, 235, 248));
    pine(p, {120, 390}, 120);
    pine(p, {200, 400}, 90);
    pine(p, {690, 385}, 130);
    hill(p, 470, 28, 1.2, 2.2, QColor(250, 252, 255));
    snowman(p, {420, 520});
    pine(p, {600, 540}, 110);

    // Seed 5 gives 70 outlined flakes of radius 2 up to 5, placed anywhere and drawn last so they
    // fall in front of everything.
    QRandomGenerator random(5);
    p.setPen(QPen(QColor(140, 180, 225), 1));
    p.setBrush(Qt::white);
    for (int i = 0; i < 70; ++i) {
        double r = 2 + random.bounded(3.0);
        p.drawEllipse(QPointF(random.bounded(width), random.bounded(height)), r, r);
    }
    return image;
}

} // namespace

QList<BackgroundPicture> backgroundPictures()
{
    // Each call paints all four images anew, with titles and file names in a fixed order.
    return {{"Sunny Meadow", "meadow.jpg", meadow()},
            {"Under the Sea", "undersea.jpg", underTheSea()},
            {"Starry Night", "starrynight.jpg", starryNight()},
            {"Snowy Hills", "snowyhills.jpg", snowyHills()}};
}

} // namespace vordana::install
