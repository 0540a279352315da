#pragma once

#include "pose.h"

#include <QPointF>
#include <QString>

#include <optional>

namespace vordana::assistant {

// Everything a character's body can do. The first six are the animations
// that can be played by name.
enum class Motion { Greet, Blink, Explain, RestPose, GestureUp, Confused, Show, Hide, Gesture, Move };

// The motion played under an animation name, or none for an unknown name.
std::optional<Motion> animationNamed(const QString &name);

// How long a motion takes in milliseconds (a move takes its own time).
int durationOf(Motion motion);

// The pose at progress t (0..1) of a motion. toward is the direction of the
// gesture's target or of the move, in screen pixels from the character.
// Every motion but Show and Hide starts and ends in the resting pose.
Pose poseAt(Motion motion, double t, QPointF toward = {});

// Between requests: breathing and an occasional blink.
Pose idlePose(double seconds);

// While speaking: the mouth follows the loudness of the voice (0..1).
Pose speakingPose(double seconds, double loudness);

} // namespace vordana::assistant
