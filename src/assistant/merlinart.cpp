// Merlin: a friendly old wizard in a starry blue robe and pointed hat, with
// a long white beard and a wand in his right hand.
#include "artkit.h"
#include "characterpainters.h"

#include <QLinearGradient>

namespace vordana::assistant::art {
namespace {

const QColor robe(43, 74, 168);
const QColor robeDark(24, 42, 110);
const QColor skin(242, 201, 160);
const QColor beard(246, 246, 250);
const QColor gold(255, 212, 70);

// The wand is drawn before the cuff and hand, so they paint over its lower end around y 22. The
// star at its tip grows from 3.2 to 5.7 as sparkle goes from 0 to 1.
void sleeve(QPainter &p, bool withWand, double sparkle)
{
    if (withWand) {
        p.setPen(outline(QColor(70, 40, 20), 1.6));
        p.drawLine(QPointF(0, 22), QPointF(0, 40));
        star(p, QPointF(0, 41), 3.2 + 2.5 * sparkle, gold);
    }
    p.setPen(outline(robeDark));
    p.setBrush(robe);
    QPainterPath cuff = taperedLimb(24, 8, 13);
    p.drawPath(cuff);
    p.setBrush(skin);
    p.setPen(outline(skin.darker(140), 0.5));
    p.drawEllipse(QPointF(0, 26.5), 3.8, 4.2);
}

} // namespace

void paintMerlin(QPainter &p, const Pose &pose)
{
    // Drawing order sets the layering: robe, then the head group (face, beard, mouth, moustache,
    // eyes, brows, nose, hat), and both arms last so they lie over the body.
    p.setRenderHint(QPainter::Antialiasing);

    // Robe with a few stars.
    QPainterPath body;
    body.moveTo(44, 48);
    body.lineTo(56, 48);
    body.cubicTo(64, 60, 72, 80, 77, 96);
    body.quadTo(50, 100, 23, 96);
    body.cubicTo(28, 80, 36, 60, 44, 48);
    // The horizontal gradient runs from a lighter robe blue at x 30 to the dark robe colour at x
    // 75.
    QLinearGradient shade(30, 0, 75, 0);
    shade.setColorAt(0, robe.lighter(115));
    shade.setColorAt(1, robeDark);
    p.setPen(outline(robeDark.darker(130)));
    p.setBrush(shade);
    p.drawPath(body);
    star(p, QPointF(36, 86), 2.6, gold);
    star(p, QPointF(62, 78), 2.2, gold);
    star(p, QPointF(55, 91), 1.8, gold);

    // Head, bowing forward when greeting.
    p.save();
    // A bow of 0..1 lowers the whole head by up to 3 units. save and restore keep the arms out of
    // this shift.
    p.translate(0, 3 * pose.bow);

    QPainterPath beardPath;
    beardPath.moveTo(39, 40);
    beardPath.cubicTo(38, 56, 44, 66, 50, 74);
    beardPath.cubicTo(56, 66, 62, 56, 61, 40);
    beardPath.closeSubpath();

    p.setPen(outline(skin.darker(140), 0.6));
    p.setBrush(skin);
    p.drawEllipse(QPointF(50, 38), 11, 12);
    p.setPen(outline(QColor(190, 190, 200), 0.6));
    p.setBrush(beard);
    p.drawPath(beardPath);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 30, 40));
    // The mouth's height grows from 0.5 to 3.5 as pose.mouth goes from 0 to 1. The moustache drawn
    // next overlaps its top.
    p.drawEllipse(QPointF(50, 47.5), 3.4, 0.5 + 3.0 * pose.mouth);
    p.setPen(outline(QColor(190, 190, 200), 0.5));
    p.setBrush(beard);
    p.drawEllipse(QPointF(46, 45), 4.8, 2.2);
    p.drawEllipse(QPointF(54, 45), 4.8, 2.2);

    // The eyes half close while bowing even without a blink: at a full bow the lids are at least
    // 0.45.
    const double lid = std::max(pose.eyelids, 0.45 * pose.bow);
    eye(p, QPointF(45.5, 36), 2.7, 2.4, lid, skin, QColor(40, 70, 140));
    eye(p, QPointF(54.5, 36), 2.7, 2.4, lid, skin, QColor(40, 70, 140));
    p.setPen(outline(QColor(225, 225, 230), 1.6));
    // Puzzlement raises the inner end of the left brow by up to 1.5 and lowers the inner end of
    // the right brow by up to 0.8, so the brows tilt unevenly.
    p.drawLine(QPointF(42.5, 32.8), QPointF(48, 32.2 - 1.5 * pose.puzzled));
    p.drawLine(QPointF(52, 32.2 + 0.8 * pose.puzzled), QPointF(57.5, 32.8));

    p.setPen(Qt::NoPen);
    p.setBrush(skin.darker(112));
    p.drawEllipse(QPointF(50, 40.5), 2.3, 2.8);

    // Pointed hat with its brim, a moon and stars.
    QPainterPath hat;
    hat.moveTo(35, 28);
    hat.cubicTo(40, 18, 46, 10, 58, 1);
    hat.cubicTo(56, 10, 60, 20, 65, 28);
    hat.closeSubpath();
    QLinearGradient hatShade(35, 0, 65, 0);
    hatShade.setColorAt(0, robe.lighter(120));
    hatShade.setColorAt(1, robeDark);
    p.setPen(outline(robeDark.darker(130)));
    p.setBrush(hatShade);
    p.drawPath(hat);
    // The brim is drawn after the cone with the same pen and gradient, covering the cone's base at
    // y 28.
    p.drawEllipse(QPointF(50, 28.5), 19, 3.8);
    star(p, QPointF(47, 20), 2.4, gold);
    star(p, QPointF(55, 12), 1.7, gold);
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    // The moon is a gold disc, partly covered by a disc in the hat's gradient shifted up and to
    // the right, which leaves a crescent.
    p.drawEllipse(QPointF(53, 23), 2.4, 2.4);
    p.setBrush(hatShade);
    p.drawEllipse(QPointF(54.2, 22.2), 2.1, 2.1);
    p.restore();

    // Only the right sleeve holds the wand and shows pose.sparkle.
    alongArm(p, QPointF(39, 55), pose.leftArm, true, [&] { sleeve(p, false, 0); });
    alongArm(p, QPointF(61, 55), pose.rightArm, false, [&] { sleeve(p, true, pose.sparkle); });
}

} // namespace vordana::assistant::art
