#pragma once

#include "characters.h"
#include "pose.h"

#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;

namespace vordana::assistant {

// Draws the character in the pose, fitted into the square area.
void paintCharacter(QPainter &painter, CharacterKind kind, const Pose &pose, const QRectF &area);

// A still picture of the named character (Merlin, Genie, Peedy or Robby) on
// a soft sky background, size by size pixels, for lists and wizards. A null
// image for any other name.
QImage characterPortrait(const QString &name, int size);

} // namespace vordana::assistant
