#pragma once

#include <QString>
#include <QVector>

namespace vordana::assistant {

// Mono 16-bit speech samples.
struct Pcm {
    int sampleRate = 0;
    QVector<qint16> samples;
};

// Synthesises US English speech with espeak-ng into memory, without any
// sound device. voice is an espeak-ng voice variant such as "en-us+m3";
// rate is in words per minute. Throws vordana::Error when espeak-ng cannot
// be started. Safe to call from any thread (calls are serialised).
Pcm synthesize(const QString &text, const QString &voice, int rate = 160);

} // namespace vordana::assistant
