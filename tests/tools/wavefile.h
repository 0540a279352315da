#pragma once

#include <QString>
#include <QVector>

// What the tests need to know of a RIFF WAVE file, read chunk by chunk.
struct WaveFile {
    bool valid = false; // RIFF/WAVE with a fmt and a data chunk that fit the file
    int format = 0;     // 1 = PCM
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    QVector<qint16> samples; // 16-bit samples only

    double seconds() const { return sampleRate ? double(samples.size()) / sampleRate : 0; }
    int peak() const;
};

WaveFile readWaveFile(const QString &path);
