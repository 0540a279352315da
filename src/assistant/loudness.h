#pragma once

#include <QVector>

namespace vordana::assistant {

// How loud speech is from moment to moment, in steps of 40 ms, built while
// its samples come in; it moves the character's mouth.
class LoudnessEnvelope {
public:
    static constexpr int stepMs = 40;

    explicit LoudnessEnvelope(int sampleRate = 0);

    void add(const qint16 *samples, qsizetype count);
    // Closes the last, shorter step once every sample is in.
    void finish();
    // The loudness `ms` into the speech, 0..1, scaled so that the loudest
    // step so far is full; 0 where no step is complete yet.
    double at(qint64 ms) const;

private:
    qsizetype stepSamples_;
    QVector<float> steps_;
    float loudest_ = 0.f;
    double sumOfSquares_ = 0;
    qsizetype inStep_ = 0;
};

} // namespace vordana::assistant
