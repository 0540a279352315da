/*
 * Computes a character's Pose from a motion and its progress, or from elapsed seconds while idle
 * or speaking. Most motions build their pose from weights made by plateau, which rise and fall
 * smoothly, so arms, lean and lift come back to zero at the ends. Arm angles are in degrees. The
 * six playable names map to motions, and durationOf gives each motion's length in milliseconds.
 */
#include "motions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vordana::assistant {
namespace {

constexpr double pi = std::numbers::pi;

// This is smoothstep, 3x² − 2x³, on a clamped input: it is flat at 0 and 1, and 0.5 maps to 0.5.
double smooth(double x)
{
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3 - 2 * x);
}

// 0 before a, rises to 1 at b, holds, falls back to 0 between c and d.
double plateau(double t, double a, double b, double c, double d)
{
    // Example: plateau(0.09, 0, 0.18, 0.78, 1) is smooth(0.5) = 0.5, halfway up the rise.
    if (t <= a || t >= d)
        return 0.0;
    if (t < b)
        return smooth((t - a) / (b - a));
    if (t <= c)
        return 1.0;
    return 1.0 - smooth((t - c) / (d - c));
}

// The arm angle that points from the shoulder along the direction.
double pointingAngle(QPointF toward, bool leftArm)
{
    // The x component is mirrored for the left arm so that both arms use the same angle
    // convention. atan2(dx, y) is 0 straight down, 90 to the side and 180 straight up; the clamp
    // turns straight down into 20 and straight up into 175.
    const double dx = leftArm ? -toward.x() : toward.x();
    return std::clamp(std::atan2(dx, toward.y()) * 180.0 / pi, 20.0, 175.0);
}

} // namespace

std::optional<Motion> animationNamed(const QString &name)
{
    static const struct {
        const char *name;
        Motion motion;
    } named[] = {
        {"Greet", Motion::Greet},         {"Blink", Motion::Blink},         {"Explain", Motion::Explain},
        {"RestPose", Motion::RestPose},   {"GestureUp", Motion::GestureUp}, {"Confused", Motion::Confused},
    };
    // The name must match exactly, case included. Show, Hide, Gesture and Move are not listed, so
    // they cannot be played by name.
    for (const auto &n : named)
        if (name == QLatin1String(n.name))
            return n.motion;
    return std::nullopt;
}

int durationOf(Motion motion)
{
    switch (motion) {
    case Motion::Greet: return 1900;
    case Motion::Blink: return 350;
    case Motion::Explain: return 2200;
    case Motion::RestPose: return 500;
    case Motion::GestureUp: return 1600;
    case Motion::Confused: return 1900;
    case Motion::Show: return 800;
    case Motion::Hide: return 700;
    case Motion::Gesture: return 1500;
    case Motion::Move: return 0;
    }
    // Reached only for a value outside the enumerators.
    return 0;
}

Pose poseAt(Motion motion, double t, QPointF toward)
{
    t = std::clamp(t, 0.0, 1.0);
    Pose p;
    switch (motion) {
    case Motion::Greet: {
        const double w = plateau(t, 0.0, 0.18, 0.78, 1.0);
        // The right arm waves around 145 ± 22 degrees, three full waves over the motion, scaled by
        // the plateau weight.
        p.rightArm = w * (145 + 22 * std::sin(t * 6 * pi));
        p.bow = plateau(t, 0.15, 0.3, 0.5, 0.68);
        p.sparkle = plateau(t, 0.1, 0.3, 0.7, 0.9);
        p.lift = 2 * w;
        break;
    }
    case Motion::Blink:
        p.eyelids = plateau(t, 0.0, 0.4, 0.6, 1.0);
        break;
    case Motion::Explain: {
        const double w = plateau(t, 0.0, 0.15, 0.85, 1.0);
        // The arms swing half a period apart, so one rises while the other falls.
        p.leftArm = w * (60 + 18 * std::sin(t * 4 * pi));
        p.rightArm = w * (60 + 18 * std::sin(t * 4 * pi + pi));
        p.lean = w * 3 * std::sin(t * 2 * pi);
        p.mouth = 0.15 * w;
        break;
    }
    case Motion::RestPose:
        // The body dips to a lift of −1.5 at t = 0.5 and is back at 0 at both ends.
        p.lift = -1.5 * std::sin(t * pi);
        break;
    case Motion::GestureUp: {
        const double w = plateau(t, 0.0, 0.25, 0.75, 1.0);
        p.rightArm = 172 * w;
        p.leftArm = 25 * w;
        p.lift = 3 * w;
        p.sparkle = plateau(t, 0.2, 0.35, 0.7, 0.85);
        break;
    }
    case Motion::Confused: {
        const double w = plateau(t, 0.0, 0.2, 0.8, 1.0);
        p.puzzled = w;
        p.leftArm = 135 * w;
        p.lean = -9 * w + 2 * w * std::sin(t * 5 * pi);
        break;
    }
    case Motion::Show:
        // appear reaches 1 at t = 0.75 and holds. The (1 − t) factor brings the lift back to 0 at
        // the end, while sparkle fades from 1 to 0.
        p.appear = smooth(t / 0.75);
        p.lift = 6 * std::sin(std::min(t / 0.75, 1.0) * pi) * (1 - t);
        p.sparkle = 1.0 - smooth(t);
        break;
    case Motion::Hide:
        p.appear = 1.0 - smooth(t / 0.85);
        p.sparkle = plateau(t, 0.0, 0.3, 0.7, 1.0);
        break;
    case Motion::Gesture: {
        const double w = plateau(t, 0.0, 0.3, 0.75, 1.0);
        // The side is chosen by the sign of toward.x; a target straight above or below (x = 0)
        // uses the right arm.
        const bool left = toward.x() < 0;
        (left ? p.leftArm : p.rightArm) = w * pointingAngle(toward, left);
        p.lean = w * (left ? -4 : 4);
        break;
    }
    case Motion::Move: {
        const double w = plateau(t, 0.0, 0.15, 0.85, 1.0);
        // The lean is one unit for every 40 px of horizontal distance, capped at ±10: a move 200
        // px right leans 5.
        p.lean = w * std::clamp(toward.x() / 40.0, -10.0, 10.0);
        p.lift = w * (4 + 2 * std::sin(t * 8 * pi));
        p.leftArm = p.rightArm = 30 * w;
        break;
    }
    }
    return p;
}

Pose idlePose(double seconds)
{
    Pose p;
    p.lift = 0.8 * std::sin(seconds * 2 * pi / 3.2);
    // A blink comes every 4.3 s and lasts 0.18 s, closing and reopening along half a sine wave.
    // Breathing has a period of 3.2 s.
    const double blinkAt = std::fmod(seconds, 4.3);
    if (blinkAt < 0.18)
        p.eyelids = std::sin(blinkAt / 0.18 * pi);
    return p;
}

Pose speakingPose(double seconds, double loudness)
{
    Pose p = idlePose(seconds);
    p.mouth = std::clamp(loudness, 0.0, 1.0);
    // Louder speech also lifts the body, by up to 0.8.
    p.lift += 0.8 * p.mouth;
    return p;
}

} // namespace vordana::assistant
