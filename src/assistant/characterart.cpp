/*
 * Draws a character into any square area by mapping the fixed 100-unit art box onto it, then
 * stacking the pose's grow-in, lean and lift transforms before the kind's own body painter runs,
 * with a question mark added on top when the pose is puzzled. characterPortrait uses the same
 * path, with a default pose over a vertical sky gradient, to make a still picture. All transforms
 * sit between save and restore, so the caller's painter is left as it was.
 */
#include "characterart.h"

#include "characterpainters.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace vordana::assistant {
namespace {

constexpr double artSize = 100.0;

void paintBody(QPainter &p, CharacterKind kind, const Pose &pose)
{
    switch (kind) {
    case CharacterKind::Merlin: art::paintMerlin(p, pose); break;
    case CharacterKind::Genie: art::paintGenie(p, pose); break;
    case CharacterKind::Peedy: art::paintPeedy(p, pose); break;
    case CharacterKind::Robby: art::paintRobby(p, pose); break;
    }
}

// The mark fades in by alpha and drops from 6 units higher as amount grows; at amount 0.5 its box
// top is at y 5 and its alpha is 127.
void paintQuestionMark(QPainter &p, double amount)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(22);
    p.setFont(font);
    p.setPen(QColor(230, 120, 20, int(255 * amount)));
    p.drawText(QRectF(68, 2 + 6 * (1 - amount), 24, 26), Qt::AlignCenter, QStringLiteral("?"));
}

} // namespace

void paintCharacter(QPainter &painter, CharacterKind kind, const Pose &pose, const QRectF &area)
{
    // An appear at or below 0.001 draws nothing at all, which also avoids scaling the painter to
    // zero height.
    const double appear = std::clamp(pose.appear, 0.0, 1.0);
    if (appear <= 0.001)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(area.topLeft());
    painter.scale(area.width() / artSize, area.height() / artSize);
    painter.setOpacity(painter.opacity() * appear);
    // Grow from the feet, lean about them and float up by the lift.
    painter.translate(50, 98);
    painter.scale(0.2 + 0.8 * appear, appear);
    painter.rotate(pose.lean);
    painter.translate(-50, -98 - pose.lift);
    // Leave room for the lift so the character stays inside its box.
    painter.translate(50, 4);
    painter.scale(0.96, 0.96);
    painter.translate(-50, 0);
    paintBody(painter, kind, pose);
    if (pose.puzzled > 0.01)
        paintQuestionMark(painter, pose.puzzled);
    painter.restore();
}

QImage characterPortrait(const QString &name, int size)
{
    const CharacterInfo *info = characterNamed(name);
    if (!info || size <= 0)
        return {};
    // The picture is opaque, so the sky fill underneath is what shows around the character.
    QImage image(size, size, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, size);
    sky.setColorAt(0, QColor(214, 236, 255));
    sky.setColorAt(1, QColor(255, 250, 232));
    p.fillRect(image.rect(), sky);
    paintCharacter(p, info->kind, Pose(), QRectF(0, 0, size, size));
    return image;
}

} // namespace vordana::assistant
