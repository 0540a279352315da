#pragma once

// The four characters' bodies, each drawn in the 100 by 100 art box in the
// given pose (everything but appear, lean and lift, which the caller applies).

#include "pose.h"

class QPainter;

namespace vordana::assistant::art {

void paintMerlin(QPainter &p, const Pose &pose);
void paintGenie(QPainter &p, const Pose &pose);
void paintPeedy(QPainter &p, const Pose &pose);
void paintRobby(QPainter &p, const Pose &pose);

} // namespace vordana::assistant::art
