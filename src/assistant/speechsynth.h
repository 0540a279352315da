#pragma once

#include <QString>
#include <QVector>

namespace vordana::assistant {

// Mono 16-bit speech samples.
struct Pcm {
    int sampleRate = 0;
    QVector<qint16> samples;
};

// An espeak-ng voice: a variant name such as "en-us+m3", the speed in words
// per minute, the base pitch and the pitch range (0..100; 0 is a monotone).
struct Voice {
    QString name;
    int rate = 160;
    int pitch = 50;
    int range = 50;
};

// Synthesises speech with espeak-ng into memory, without any sound device.
// Throws vordana::Error when espeak-ng cannot be started or the voice is
// missing. Safe to call from any thread (calls are serialised).
Pcm synthesize(const QString &text, const Voice &voice);

} // namespace vordana::assistant
