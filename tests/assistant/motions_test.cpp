/*
 * Checks the assistant's motions: the animation names the system plays map to motions of nonzero
 * length, every motion begins and ends at the rest pose, gestures raise the arm on the side of the
 * target, and the mouth opening grows with the loudness of the voice.
 */
#include "assistant/motions.h"

#include <gtest/gtest.h>

using namespace vordana::assistant;

namespace {

// The rest pose is whatever a default-constructed Pose holds; every animated field is compared to
// it within 1e-6.
void expectRest(const Pose &p, const char *where)
{
    const Pose rest;
    SCOPED_TRACE(where);
    EXPECT_NEAR(p.appear, rest.appear, 1e-6);
    EXPECT_NEAR(p.mouth, rest.mouth, 1e-6);
    EXPECT_NEAR(p.eyelids, rest.eyelids, 1e-6);
    EXPECT_NEAR(p.leftArm, rest.leftArm, 1e-6);
    EXPECT_NEAR(p.rightArm, rest.rightArm, 1e-6);
    EXPECT_NEAR(p.lean, rest.lean, 1e-6);
    EXPECT_NEAR(p.lift, rest.lift, 1e-6);
    EXPECT_NEAR(p.bow, rest.bow, 1e-6);
    EXPECT_NEAR(p.puzzled, rest.puzzled, 1e-6);
    EXPECT_NEAR(p.sparkle, rest.sparkle, 1e-6);
}

} // namespace

TEST(Motions, TheSystemsAnimationNamesArePlayable)
{
    for (const char *name : {"Greet", "Blink", "Explain", "RestPose", "GestureUp", "Confused"}) {
        const auto motion = animationNamed(QString::fromLatin1(name));
        ASSERT_TRUE(motion) << name;
        EXPECT_GT(durationOf(*motion), 0) << name;
    }
    EXPECT_FALSE(animationNamed(QStringLiteral("Dance")));
    // Unknown and empty names both give no motion.
    EXPECT_FALSE(animationNamed(QString()));
}

TEST(Motions, EveryMotionStartsAndEndsAtRestSoNothingJumps)
{
    for (Motion m : {Motion::Greet, Motion::Blink, Motion::Explain, Motion::RestPose, Motion::GestureUp,
                     Motion::Confused, Motion::Gesture, Motion::Move}) {
        SCOPED_TRACE(int(m));
        // Progress runs from 0.0 to 1.0; both ends must equal rest so that chaining motions never
        // makes the figure jump.
        expectRest(poseAt(m, 0.0, {-200, -50}), "start");
        expectRest(poseAt(m, 1.0, {-200, -50}), "end");
    }
    // Show and Hide are the exceptions: Show starts invisible (appear 0), Hide ends invisible.
    EXPECT_NEAR(poseAt(Motion::Show, 0.0).appear, 0.0, 1e-6);
    expectRest(poseAt(Motion::Show, 1.0), "shown");
    EXPECT_NEAR(poseAt(Motion::Hide, 0.0).appear, 1.0, 1e-6);
    EXPECT_NEAR(poseAt(Motion::Hide, 1.0).appear, 0.0, 1e-6);
}

TEST(Motions, GesturePointsWithTheArmOnTheTargetsSide)
{
    // A target to the left raises the left arm about 90 degrees and leaves the right arm at 0.
    const Pose left = poseAt(Motion::Gesture, 0.5, {-300, 0});
    EXPECT_NEAR(left.leftArm, 90, 1);
    EXPECT_EQ(left.rightArm, 0);

    const Pose upRight = poseAt(Motion::Gesture, 0.5, {100, -100});
    // With screen y growing downward, an up-right target gives the right arm about 135 degrees and
    // a down-right target about 45.
    const Pose downRight = poseAt(Motion::Gesture, 0.5, {100, 100});
    EXPECT_EQ(upRight.leftArm, 0);
    EXPECT_NEAR(upRight.rightArm, 135, 1);
    EXPECT_NEAR(downRight.rightArm, 45, 1);
}

TEST(Motions, SpeakingOpensTheMouthWithTheVoice)
{
    // Zero loudness keeps the mouth shut; a louder voice opens it wider.
    EXPECT_EQ(speakingPose(1.0, 0.0).mouth, 0.0);
    EXPECT_GT(speakingPose(1.0, 0.8).mouth, speakingPose(1.0, 0.3).mouth);
}
