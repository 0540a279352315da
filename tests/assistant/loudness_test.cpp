// The mouth's loudness envelope, built while the samples come in.
#include "assistant/loudness.h"

#include <QVector>
#include <gtest/gtest.h>

using namespace vordana::assistant;

namespace {

// At 1000 samples a second, a 40-sample step lasts 40 ms, so each step maps directly to a 40 ms
// range of at().
constexpr int rate = 1000; // 40 samples a step

// Alternates +level and -level, so every sample has the same magnitude and each step has a single,
// known loudness.
QVector<qint16> steady(int samples, qint16 level)
{
    QVector<qint16> out;
    for (int i = 0; i < samples; ++i)
        out << qint16(i % 2 ? level : -level);
    return out;
}

TEST(LoudnessEnvelope, LoudestStepIsFullAndTheOthersScaleFromIt)
{
    // Steps at levels 8000, 4000 and 0, then a half step of 2000. The loudest step reads 1.0, half
    // its level reads 0.65 and a quarter reads 0.325, so the others are scaled from the loudest
    // but not as a plain ratio.
    const QVector<qint16> samples = steady(40, 8000) + steady(40, 4000) + steady(40, 0) + steady(20, 2000);
    LoudnessEnvelope envelope(rate);
    envelope.add(samples.constData(), samples.size());
    EXPECT_DOUBLE_EQ(envelope.at(100), 0.0) << "silence";
    // Until finish() is called, the 20 trailing samples do not form a step, so that time reads as
    // 0.
    EXPECT_DOUBLE_EQ(envelope.at(130), 0.0) << "the last, shorter step is not closed yet";
    envelope.finish();
    const struct {
        qint64 ms;
        double loudness;
    } cases[] = {{0, 1.0}, {39, 1.0}, {40, 0.65}, {79, 0.65}, {80, 0.0}, {125, 0.325}, {160, 0.0}, {5000, 0.0}};
    for (const auto &c : cases)
        EXPECT_NEAR(envelope.at(c.ms), c.loudness, 1e-6) << c.ms << " ms";
}

// Blocks of 1, 7, 40, 41 and 333 samples split steps at different points; the results can only
// match the single-block run if a partial step is carried from one add() call to the next.
TEST(LoudnessEnvelope, BlocksOfAnySizeGiveTheSameEnvelope)
{
    QVector<qint16> samples;
    for (int i = 0; i < 1000; ++i)
        samples << qint16((i * 7919) % 20000 - 10000);
    LoudnessEnvelope whole(rate);
    whole.add(samples.constData(), samples.size());
    whole.finish();
    for (const qsizetype block : {1, 7, 40, 41, 333}) {
        LoudnessEnvelope pieces(rate);
        for (qsizetype at = 0; at < samples.size(); at += block)
            pieces.add(samples.constData() + at, std::min(block, samples.size() - at));
        pieces.finish();
        for (qint64 ms = 0; ms < 1100; ms += 10)
            EXPECT_DOUBLE_EQ(pieces.at(ms), whole.at(ms)) << "blocks of " << block << ", " << ms << " ms";
    }
}

TEST(LoudnessEnvelope, EarlyStepsAreScaledByTheLoudestSoFar)
{
    const QVector<qint16> quiet = steady(40, 1000);
    const QVector<qint16> loud = steady(40, 4000);
    LoudnessEnvelope envelope(rate);
    envelope.add(quiet.constData(), quiet.size());
    EXPECT_DOUBLE_EQ(envelope.at(0), 1.0);
    envelope.add(loud.constData(), loud.size());
    // The quiet step (a quarter of the loud level) drops from 1.0 to 0.325 once a louder step
    // arrives, so at() scales by the loudest step seen when it is read, not when the step was
    // recorded.
    EXPECT_NEAR(envelope.at(0), 0.325, 1e-6);
    EXPECT_DOUBLE_EQ(envelope.at(40), 1.0);
}

} // namespace
