#pragma once

#include <QString>
#include <QVector>

#include <functional>

namespace vordana::assistant {

class EspeakApi;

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

// Receives each block of samples as soon as espeak-ng has made it.
using SampleBlock = std::function<void(int sampleRate, const qint16 *samples, int count)>;

// Synthesises speech with espeak-ng into memory, without any sound device,
// handing the samples on block by block, in order, before it returns.
// Throws vordana::Error (before any block) when espeak-ng cannot be started
// or the voice is missing. Safe to call from any thread (calls are
// serialised).
void synthesize(const QString &text, const Voice &voice, const SampleBlock &block);
// The same through the given espeak-ng (tests give one that records).
void synthesize(const EspeakApi &api, const QString &text, const Voice &voice, const SampleBlock &block);
// The same, collected into one piece (for recordings made ahead of time).
Pcm synthesize(const QString &text, const Voice &voice);

// One voice espeak-ng has: its language tag as espeak-ng writes it and its
// name.
struct InstalledVoice {
    QString language;
    QString name;
};
// Every voice of that espeak-ng, in its order; throws vordana::Error as
// synthesize does when espeak-ng cannot be started.
QList<InstalledVoice> installedVoices(const EspeakApi &api);

} // namespace vordana::assistant
