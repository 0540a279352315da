#pragma once

namespace vordana::assistant {

// The state of a character's body at one moment of an animation. Arms are
// given in degrees raised from hanging down (90 = straight out sideways,
// 180 = straight up); "left" is the arm on the viewer's left.
struct Pose {
    double appear = 1.0;  // 0 = gone, 1 = fully there
    double mouth = 0.0;   // 0 = closed, 1 = wide open
    double eyelids = 0.0; // 0 = open, 1 = shut
    double leftArm = 0.0;
    double rightArm = 0.0;
    double lean = 0.0;    // whole body, degrees clockwise
    double lift = 0.0;    // upward offset in art units (the art is 100 units tall)
    double bow = 0.0;     // 0..1, the head dips forward
    double puzzled = 0.0; // 0..1, a question mark and a raised brow
    double sparkle = 0.0; // 0..1, a flourish of magic, feathers or lights
};

} // namespace vordana::assistant
