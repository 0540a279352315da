/*
 * Builds a mono 16-bit WAVE file in memory, a 44-byte header followed by the samples, then writes
 * it in one go through QSaveFile.
 */
#include "wavewriter.h"

#include "base/error.h"

#include <QSaveFile>
#include <QtEndian>

namespace vordana::install {
namespace {

// Appends v as four little-endian bytes, the byte order of every RIFF field.
void put32(QByteArray &out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

void put16(QByteArray &out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

} // namespace

void writeWave(const QString &path, const assistant::Pcm &pcm)
{
    const quint16 channels = 1, bitsPerSample = 16, blockAlign = channels * bitsPerSample / 8;
    const quint32 dataBytes = quint32(pcm.samples.size()) * blockAlign;

    QByteArray out;
    out.reserve(44 + int(dataBytes));
    out.append("RIFF");
    // Counts the bytes after this field: 36 more header bytes plus the data, so 1000 samples give
    // 36 + 2000 = 2036.
    put32(out, 36 + dataBytes);
    out.append("WAVE");
    out.append("fmt ");
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, channels);
    put32(out, quint32(pcm.sampleRate));
    put32(out, quint32(pcm.sampleRate) * blockAlign);
    put16(out, blockAlign);
    put16(out, bitsPerSample);
    out.append("data");
    put32(out, dataBytes);
    // The cast keeps each signed sample's bit pattern.
    for (qint16 s : pcm.samples)
        put16(out, quint16(s));

    // QSaveFile replaces path only on commit, so a failed write leaves no partial file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit())
        throw Error(QStringLiteral("Cannot write the sound file %1: %2").arg(path, file.errorString()));
}

} // namespace vordana::install
