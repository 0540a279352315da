// Genie: a cheerful blue genie rising from a golden lamp, in a purple vest,
// with a black topknot and gold bracelets.
#include "artkit.h"
#include "characterpainters.h"

#include <QLinearGradient>
#include <QRadialGradient>

namespace vordana::assistant::art {
namespace {

// Colours shared by every part of the genie.
const QColor skin(64, 160, 222);
const QColor skinDark(30, 100, 170);
const QColor vest(128, 60, 170);
const QColor gold(250, 200, 60);
const QColor hair(30, 25, 40);

void arm(QPainter &p)
{
    p.setPen(outline(skinDark));
    p.setBrush(skin);
    p.drawPath(taperedLimb(24, 10, 8));
    p.setPen(outline(gold.darker(140), 0.5));
    p.setBrush(gold);
    p.drawRoundedRect(QRectF(-4.6, 17, 9.2, 3.4), 1.2, 1.2);
    p.setPen(outline(skinDark, 0.5));
    p.setBrush(skin);
    p.drawEllipse(QPointF(0, 26), 4.4, 4.4);
}

// The lamp sits at the bottom of the box, centred on x 50 between y 84 and 99, and is drawn first
// so that the tail covers its opening.
void lamp(QPainter &p)
{
    QLinearGradient metal(0, 86, 0, 98);
    metal.setColorAt(0, gold.lighter(125));
    metal.setColorAt(1, gold.darker(150));
    p.setPen(outline(gold.darker(170)));
    p.setBrush(metal);
    QPainterPath spout;
    spout.moveTo(38, 91);
    spout.quadTo(28, 90, 22, 84);
    spout.quadTo(27, 93, 38, 95);
    p.drawPath(spout);
    QPainterPath handle;
    handle.addEllipse(QPointF(66, 91), 5, 4);
    handle.addEllipse(QPointF(66, 91), 3, 2.2);
    // Odd-even filling leaves the inner ellipse empty, so the handle is drawn as a ring.
    handle.setFillRule(Qt::OddEvenFill);
    p.drawPath(handle);
    p.drawEllipse(QPointF(50, 92), 15, 6);
    p.drawRoundedRect(QRectF(44, 96, 12, 3), 1, 1);
}

} // namespace

void paintGenie(QPainter &p, const Pose &pose)
{
    p.setRenderHint(QPainter::Antialiasing);
    lamp(p);

    // The smoky tail rising from the lamp's opening into the waist.
    QPainterPath tail;
    // The tail runs from the waist at y 68 down to about y 90 at the lamp, and the chest is drawn
    // over its top.
    tail.moveTo(42, 68);
    tail.cubicTo(36, 76, 54, 80, 46, 88);
    tail.quadTo(50, 90, 52, 88);
    tail.cubicTo(62, 80, 50, 76, 58, 68);
    tail.closeSubpath();
    QLinearGradient smoke(0, 68, 0, 90);
    smoke.setColorAt(0, skin);
    smoke.setColorAt(1, skin.lighter(150));
    p.setPen(outline(skinDark, 0.6));
    p.setBrush(smoke);
    p.drawPath(tail);

    // Broad chest, open vest and a red sash.
    QPainterPath chest;
    chest.moveTo(32, 50);
    chest.quadTo(50, 45, 68, 50);
    chest.quadTo(64, 60, 58, 70);
    chest.lineTo(42, 70);
    chest.quadTo(36, 60, 32, 50);
    p.setPen(outline(skinDark));
    p.setBrush(skin);
    p.drawPath(chest);
    p.setPen(outline(gold, 1.0));
    p.setBrush(vest);
    QPainterPath leftVest;
    leftVest.moveTo(32, 50);
    leftVest.quadTo(40, 48, 44, 48);
    leftVest.quadTo(42, 60, 45, 68);
    leftVest.lineTo(42, 70);
    leftVest.quadTo(36, 60, 32, 50);
    p.drawPath(leftVest);
    // The transform maps x to 100 − x, so the left vest's point (32, 50) lands at (68, 50) for the
    // right side.
    QTransform mirror(-1, 0, 0, 1, 100, 0);
    p.drawPath(mirror.map(leftVest));
    p.setPen(outline(QColor(150, 20, 30), 0.6));
    p.setBrush(QColor(210, 40, 50));
    p.drawRoundedRect(QRectF(41, 66, 18, 5), 2, 2);

    // Head.
    p.save();
    // A full bow lowers the whole head by 3 units; everything up to restore moves with it.
    p.translate(0, 3 * pose.bow);
    QPainterPath topknot;
    topknot.moveTo(48, 24);
    topknot.cubicTo(46, 14, 58, 12, 60, 4);
    topknot.cubicTo(64, 12, 56, 18, 53, 24);
    topknot.closeSubpath();
    p.setPen(outline(hair, 0.5));
    p.setBrush(hair);
    p.drawPath(topknot);
    p.setBrush(gold);
    p.drawRoundedRect(QRectF(47, 22, 7, 3), 1, 1);

    p.setPen(outline(skinDark, 0.6));
    p.setBrush(skin);
    QPainterPath ears;
    ears.moveTo(40, 34);
    ears.lineTo(34, 28);
    ears.lineTo(40.5, 40);
    ears.moveTo(60, 34);
    ears.lineTo(66, 28);
    ears.lineTo(59.5, 40);
    p.drawPath(ears);
    QRadialGradient face(QPointF(47, 32), 14);
    face.setColorAt(0, skin.lighter(125));
    face.setColorAt(1, skin);
    p.setBrush(face);
    p.drawEllipse(QPointF(50, 35), 10.5, 12);
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    p.drawEllipse(QPointF(39.5, 41), 1.3, 1.3);
    p.drawEllipse(QPointF(60.5, 41), 1.3, 1.3);

    // Bowing half-closes the eyes: at bow 1 the eyelids are at least 0.45 closed whatever
    // pose.eyelids says.
    eye(p, QPointF(45.5, 33), 2.6, 2.8, std::max(pose.eyelids, 0.45 * pose.bow), skin, hair);
    eye(p, QPointF(54.5, 33), 2.6, 2.8, std::max(pose.eyelids, 0.45 * pose.bow), skin, hair);
    p.setPen(outline(hair, 1.5));
    // Only the left brow lifts when puzzled: at puzzled 1 its inner end rises by 2 units and its
    // outer end by 1.
    p.drawLine(QPointF(42.5, 29.5 - pose.puzzled), QPointF(48, 29 - 2 * pose.puzzled));
    p.drawLine(QPointF(52, 29), QPointF(57.5, 29.5));

    // A wide smile that opens as he talks, and a small black goatee.
    QPainterPath smile;
    // The lower lip's control point drops from y 43.5 with the mouth shut to y 47.5 with it fully
    // open.
    const double open = 1.0 + 4.0 * pose.mouth;
    smile.moveTo(44.5, 40.5);
    smile.quadTo(50, 42.5 + open, 55.5, 40.5);
    smile.quadTo(50, 42, 44.5, 40.5);
    p.setPen(outline(QColor(60, 20, 40), 0.5));
    p.setBrush(QColor(120, 30, 50));
    p.drawPath(smile);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The strip of teeth grows from 0.6 to 0.9 units tall as the mouth opens.
    p.drawRect(QRectF(46.5, 41.1, 7, 0.6 + 0.3 * pose.mouth));
    p.setBrush(hair);
    QPainterPath goatee;
    goatee.moveTo(48, 46.4);
    goatee.lineTo(52, 46.4);
    goatee.lineTo(50, 50.5);
    goatee.closeSubpath();
    p.drawPath(goatee);
    // Restoring here keeps the arms and sparkles from moving down with the bow.
    p.restore();

    // The shoulders sit at x 35 and 65, and the flag tells the two sides apart.
    alongArm(p, QPointF(35, 53), pose.leftArm, true, [&] { arm(p); });
    alongArm(p, QPointF(65, 53), pose.rightArm, false, [&] { arm(p); });
    // Sparkles smaller than 0.01 are skipped; their alpha (230 × sparkle) and sizes both grow with
    // the sparkle.
    if (pose.sparkle > 0.01) {
        const QColor glint(255, 240, 160, int(230 * pose.sparkle));
        twinkle(p, QPointF(26, 74), 4 * pose.sparkle, glint);
        twinkle(p, QPointF(72, 66), 3 * pose.sparkle, glint);
        twinkle(p, QPointF(62, 84), 3.5 * pose.sparkle, glint);
    }
}

} // namespace vordana::assistant::art
