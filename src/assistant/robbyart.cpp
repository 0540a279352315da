// Robby: a friendly silver robot with glowing visor eyes, an antenna light,
// a chest panel of lamps and a mouth grille that lights up as he talks.
#include "artkit.h"
#include "characterpainters.h"

#include <QLinearGradient>

#include <cmath>

namespace vordana::assistant::art {
namespace {

// steel and steelDark are the two ends of the metal gradient; glow lights the visor lenses and the
// chest line.
const QColor steel(200, 208, 217);
const QColor steelDark(110, 122, 138);
const QColor glow(90, 230, 255);

// A horizontal gradient across x0..x1 in art units: lighter steel at x0, steel in the middle and
// steelDark at x1, so each part looks lit from its left; metal(40, 46), for example, shades a
// 6-unit leg.
QLinearGradient metal(double x0, double x1)
{
    QLinearGradient g(x0, 0, x1, 0);
    g.setColorAt(0, steel.lighter(112));
    g.setColorAt(0.5, steel);
    g.setColorAt(1, steelDark);
    return g;
}

// Draws one arm in its own coordinates, with the shoulder at the origin and the arm hanging along
// +y: a 22-unit limb, joints at 0 and 11, and two pincer strokes from y 22 to 28.
void arm(QPainter &p)
{
    p.setPen(outline(steelDark.darker(130), 0.6));
    p.setBrush(metal(-3, 3));
    p.drawRoundedRect(QRectF(-3, 0, 6, 22), 2.5, 2.5);
    p.setBrush(steelDark);
    p.drawEllipse(QPointF(0, 0), 4, 4);
    p.drawEllipse(QPointF(0, 11), 3.2, 3.2);
    p.setPen(outline(steelDark.darker(150), 1.8));
    p.drawLine(QPointF(0, 22), QPointF(-3.5, 28));
    p.drawLine(QPointF(0, 22), QPointF(3.5, 28));
}

} // namespace

// Paints in the 100-unit art space from back to front: legs, body, head (shifted by bow), and the
// arms last, so that they lie over the body.
void paintRobby(QPainter &p, const Pose &pose)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(outline(steelDark.darker(140), 0.6));

    // Legs and feet.
    p.setBrush(metal(40, 46));
    p.drawRect(QRectF(40, 80, 6, 12));
    p.setBrush(metal(54, 60));
    p.drawRect(QRectF(54, 80, 6, 12));
    p.setBrush(steelDark);
    p.drawRoundedRect(QRectF(36, 91, 13, 6), 2.5, 2.5);
    p.drawRoundedRect(QRectF(51, 91, 13, 6), 2.5, 2.5);

    // Body with its panel of lamps.
    p.setBrush(metal(32, 68));
    p.drawRoundedRect(QRectF(32, 50, 36, 32), 5, 5);
    p.setBrush(QColor(40, 48, 60));
    p.drawRoundedRect(QRectF(38, 56, 24, 14), 2, 2);
    const QColor lamps[] = {QColor(240, 70, 60), QColor(250, 200, 50), QColor(80, 220, 110)};
    for (int i = 0; i < 3; ++i) {
        // Above sparkle 0.05 the lamps alternate in steps of int(sparkle * 9). Sparkle 0.3 gives
        // 2, which lights lamps 0 and 2; 0.4 gives 3, which lights only lamp 1. Otherwise only the
        // green lamp is lit.
        const bool lit = pose.sparkle > 0.05 ? (int(pose.sparkle * 9) + i) % 2 == 0 : i == 2;
        p.setPen(Qt::NoPen);
        p.setBrush(lit ? lamps[i] : lamps[i].darker(260));
        p.drawEllipse(QPointF(43 + 7 * i, 60.5), 2.2, 2.2);
    }
    p.setPen(outline(glow, 0.8));
    p.drawLine(QPointF(41, 66), QPointF(59, 66));
    p.setPen(outline(steelDark.darker(140), 0.6));
    p.setBrush(steelDark);
    // The neck is drawn before the head so that the head covers its top.
    p.drawRect(QRectF(46, 45, 8, 6));

    // Head.
    p.save();
    // Bow lowers the head by up to 3 units; save and restore keep this shift to the head.
    p.translate(0, 3 * pose.bow);
    // The antenna bulb brightens with mouth or sparkle, whichever is larger: lighter(100..160), so
    // mouth 0.5 gives lighter(130).
    const QColor bulb = QColor(255, 80, 70).lighter(100 + int(60 * std::max(pose.mouth, pose.sparkle)));
    p.setPen(outline(steelDark.darker(150), 1.2));
    p.drawLine(QPointF(50, 18), QPointF(50, 9));
    p.setPen(outline(QColor(150, 30, 30), 0.5));
    p.setBrush(bulb);
    p.drawEllipse(QPointF(50, 8), 3, 3);
    p.setPen(outline(steelDark.darker(140), 0.6));
    p.setBrush(steelDark);
    // The ear discs are drawn before the face, which covers their inner halves.
    p.drawEllipse(QPointF(33, 31), 3, 4.5);
    p.drawEllipse(QPointF(67, 31), 3, 4.5);
    p.setBrush(metal(34, 66));
    p.drawRoundedRect(QRectF(34, 17, 32, 29), 6, 6);

    // Visor eyes behind shutters; a puzzled robot widens one eye.
    p.setBrush(QColor(30, 40, 55));
    p.drawRoundedRect(QRectF(38, 24, 24, 10), 3, 3);
    // The shutters close from the top. Bow alone closes them to at most 45%, so bow 1 with open
    // eyelids covers 0.45 of the lens height.
    const double shut = std::max(pose.eyelids, 0.45 * pose.bow);
    for (int i = 0; i < 2; ++i) {
        // Only the second lens grows, by 1.2 * puzzled on every side about its centre: puzzled 1
        // turns 9x7 into 11.4x9.4.
        const double grow = i == 1 ? 1.2 * pose.puzzled : 0;
        const QRectF lens(40 + 11 * i - grow, 25.5 - grow, 9 + 2 * grow, 7 + 2 * grow);
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawRoundedRect(lens, 2.5, 2.5);
        p.setBrush(Qt::white);
        p.drawEllipse(lens.center() + QPointF(1.5, -1), 1.2, 1.2);
        if (shut > 0.01) {
            p.setBrush(steelDark);
            p.drawRect(QRectF(lens.left(), lens.top(), lens.width(), lens.height() * shut));
        }
    }

    // Mouth grille: bars that dance with the voice.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 40, 55));
    p.drawRoundedRect(QRectF(41, 37, 18, 6), 1.5, 1.5);
    p.setBrush(QColor(110, 240, 140));
    for (int i = 0; i < 6; ++i) {
        // Each bar is 0.8 high at rest. With the mouth open it adds between 0.1 and 1.0 of 4.2 *
        // mouth, phased per bar and shifted by mouth. For mouth 1 and bar 0, sin(7) ≈ 0.657 gives
        // about 4.35. Bars are centred on y 40.
        const double h = 0.8 + 4.2 * pose.mouth * (0.55 + 0.45 * std::sin(i * 2.1 + pose.mouth * 7));
        p.drawRect(QRectF(42.3 + 2.7 * i, 40 - h / 2, 1.7, h));
    }
    p.restore();

    // The shoulders sit at x 31 and 69, just outside the body's edges at 32 and 68; the flag tells
    // the viewer's left arm from the right.
    alongArm(p, QPointF(31, 55), pose.leftArm, true, [&] { arm(p); });
    alongArm(p, QPointF(69, 55), pose.rightArm, false, [&] { arm(p); });
}

} // namespace vordana::assistant::art
