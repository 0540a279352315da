// Peedy: a bright green parrot with a yellow belly, a red crest and a big
// orange beak, perched on a branch. His wings are his arms.
#include "artkit.h"
#include "characterpainters.h"

#include <QLinearGradient>
#include <QRadialGradient>

namespace vordana::assistant::art {
namespace {

const QColor feathers(70, 175, 70);
const QColor feathersDark(30, 110, 45);
const QColor belly(250, 215, 80);
const QColor beak(250, 150, 40);
const QColor crest(225, 50, 45);

// The wing is 32 units long. Its gradient changes abruptly between stops 0.65 and 0.66 from dark
// green to blue, then shades to red at the tip.
void wing(QPainter &p)
{
    QPainterPath shape;
    shape.moveTo(-5, 0);
    shape.cubicTo(-8, 10, -6, 22, 0, 32);
    shape.cubicTo(6, 22, 8, 10, 5, 0);
    shape.closeSubpath();
    QLinearGradient shade(0, 0, 0, 32);
    shade.setColorAt(0, feathers);
    shade.setColorAt(0.65, feathersDark);
    shade.setColorAt(0.66, QColor(40, 90, 200));
    shade.setColorAt(1, QColor(200, 40, 40));
    p.setPen(outline(feathersDark.darker(130)));
    p.setBrush(shade);
    p.drawPath(shape);
    p.setPen(outline(feathersDark.darker(150), 0.4));
    p.drawLine(QPointF(-2, 20), QPointF(0, 29));
    p.drawLine(QPointF(2, 20), QPointF(0, 29));
}

} // namespace

// Drawing order sets the layering: tail, body, belly, branch and feet first, then the head group
// shifted by the bow, and both wings last.
void paintPeedy(QPainter &p, const Pose &pose)
{
    p.setRenderHint(QPainter::Antialiasing);

    // Tail feathers behind the branch.
    p.setPen(outline(QColor(120, 20, 20), 0.6));
    p.setBrush(QColor(215, 45, 45));
    QPainterPath tail;
    tail.moveTo(45, 80);
    tail.lineTo(40, 99);
    tail.lineTo(50, 97);
    tail.lineTo(60, 99);
    tail.lineTo(55, 80);
    tail.closeSubpath();
    p.drawPath(tail);

    // Body and belly.
    QRadialGradient bodyShade(QPointF(45, 55), 30);
    bodyShade.setColorAt(0, feathers.lighter(120));
    bodyShade.setColorAt(1, feathersDark);
    p.setPen(outline(feathersDark.darker(130)));
    p.setBrush(bodyShade);
    // The head reuses this radial gradient in the same coordinates, centred at (45, 55). At the
    // head's centre, about 22.6 units away, the colour is already about three quarters of the way
    // to the dark end.
    p.drawEllipse(QPointF(50, 63), 17, 23);
    p.setPen(Qt::NoPen);
    p.setBrush(belly);
    p.drawEllipse(QPointF(50, 68), 10, 15);

    // Branch and feet.
    QLinearGradient wood(0, 88, 0, 94);
    wood.setColorAt(0, QColor(150, 100, 55));
    wood.setColorAt(1, QColor(95, 60, 30));
    p.setPen(outline(QColor(70, 45, 20), 0.6));
    p.setBrush(wood);
    p.drawRoundedRect(QRectF(14, 88, 72, 6), 3, 3);
    p.setPen(outline(beak.darker(150), 1.6));
    // Each foot is two toes spreading 2.5 units either way from (x, 84) to the top of the branch.
    for (double x : {43.0, 57.0}) {
        p.drawLine(QPointF(x, 84), QPointF(x - 2.5, 89.5));
        p.drawLine(QPointF(x, 84), QPointF(x + 2.5, 89.5));
    }

    // Head with crest, eyes and beak.
    p.save();
    p.translate(0, 3 * pose.bow);
    // The three crest feathers sit at x 47, 50 and 53. sparkle widens their fan: at 0 the angles
    // are −20, 0 and 20, while at 1 (ruffle 6) they are −29, −3 and 23.
    const double ruffle = 6 * pose.sparkle;
    p.setPen(outline(crest.darker(150), 0.5));
    p.setBrush(crest);
    for (int i = -1; i <= 1; ++i) {
        p.save();
        p.translate(50 + 3 * i, 20);
        p.rotate(i * (20 + ruffle) - ruffle / 2);
        p.drawEllipse(QPointF(0, -6), 2.4, 7);
        p.restore();
    }
    p.setPen(outline(feathersDark.darker(130)));
    p.setBrush(bodyShade);
    p.drawEllipse(QPointF(50, 33), 14, 14);

    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(43.5, 30), 5, 5);
    p.drawEllipse(QPointF(56.5, 30), 5, 5);
    eye(p, QPointF(43.5, 30), 3.3, 3.5, pose.eyelids, feathers);
    eye(p, QPointF(56.5, 30), 3.3, 3.5, pose.eyelids, feathers);
    p.setPen(outline(feathersDark.darker(140), 1.0));
    // A single brow is drawn over the left eye, and it rises with pose.puzzled.
    p.drawLine(QPointF(40, 24.5 - 2 * pose.puzzled), QPointF(46.5, 25 - 1.5 * pose.puzzled));

    // The lower beak swings open as he talks.
    p.save();
    p.translate(50, 38.5);
    p.rotate(-4 - 22 * pose.mouth);
    QPainterPath lower;
    lower.moveTo(-4.5, 0);
    lower.quadTo(0, 6.5, 4.5, 0);
    lower.closeSubpath();
    p.setPen(outline(beak.darker(160), 0.5));
    p.setBrush(beak.darker(120));
    p.drawPath(lower);
    p.restore();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 30, 30));
    p.drawEllipse(QPointF(50, 39), 3.5, 0.2 + 2.2 * pose.mouth);
    QPainterPath upper;
    upper.moveTo(45, 34);
    upper.quadTo(50, 31.5, 55, 34);
    upper.quadTo(55, 40, 50.5, 44);
    upper.quadTo(50, 40, 45, 38.5);
    upper.closeSubpath();
    QLinearGradient beakShade(45, 32, 55, 44);
    beakShade.setColorAt(0, beak.lighter(125));
    beakShade.setColorAt(1, beak.darker(115));
    p.setPen(outline(beak.darker(160), 0.5));
    p.setBrush(beakShade);
    p.drawPath(upper);
    p.restore();

    // Both wings use the same drawing; only the shoulder, the angle and the side flag differ.
    alongArm(p, QPointF(37, 52), pose.leftArm, true, [&] { wing(p); });
    alongArm(p, QPointF(63, 52), pose.rightArm, false, [&] { wing(p); });
}

} // namespace vordana::assistant::art
