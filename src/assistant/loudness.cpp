/*
 * Sums squared samples over fixed steps of samples and stores each step's RMS, tracking the
 * loudest one. at() maps a time to its step and scales that step's value against the loudest.
 */
#include "loudness.h"

#include <algorithm>
#include <cmath>

namespace vordana::assistant {

// At 22050 Hz a step is 22050 * 40 / 1000 = 882 samples. The max with 1 keeps steps non-empty when
// the rate is 0.
LoudnessEnvelope::LoudnessEnvelope(int sampleRate) : stepSamples_(std::max(1, sampleRate * stepMs / 1000)) {}

void LoudnessEnvelope::add(const qint16 *samples, qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i) {
        sumOfSquares_ += double(samples[i]) * samples[i];
        if (++inStep_ == stepSamples_)
            finish();
    }
}

void LoudnessEnvelope::finish()
{
    if (inStep_ == 0)
        return;
    const float rms = float(std::sqrt(sumOfSquares_ / double(inStep_)));
    steps_.append(rms);
    loudest_ = std::max(loudest_, rms);
    sumOfSquares_ = 0;
    inStep_ = 0;
}

double LoudnessEnvelope::at(qint64 ms) const
{
    const qint64 step = ms / stepMs;
    if (ms < 0 || step >= steps_.size() || loudest_ <= 0)
        return 0.0;
    // The factor 1.3, capped at 1, makes every step above about 77% of the loudest count as full.
    return std::min(1.f, steps_[step] / loudest_ * 1.3f);
}

} // namespace vordana::assistant
