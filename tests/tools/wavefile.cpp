/*
 * Reads a WAVE file for the tests: the whole file is loaded, the RIFF header and its size checked,
 * then chunks are walked to take format fields from "fmt " and 16-bit samples from "data". The
 * result is valid only when both chunks were found and fit the file.
 */
#include "wavefile.h"

#include <QFile>
#include <QtEndian>

#include <cstdlib>

// Returns 0 with no samples; the int conversion lets -32768 count as 32768.
int WaveFile::peak() const
{
    int p = 0;
    for (qint16 s : samples)
        p = std::max(p, std::abs(int(s)));
    return p;
}

WaveFile readWaveFile(const QString &path)
{
    WaveFile wave;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return wave;
    const QByteArray bytes = file.readAll();
    const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
    const auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
    // The RIFF size field must equal the file size minus its 8 header bytes.
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE" ||
        u32(4) != quint32(bytes.size() - 8))
        return wave;

    bool haveFormat = false, haveData = false;
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = u32(at + 4), body = at + 8;
        // A chunk running past the end of the file makes the whole file invalid.
        if (body + size > bytes.size())
            return wave;
        if (id == "fmt " && size >= 16) {
            wave.format = u16(body);
            wave.channels = u16(body + 2);
            wave.sampleRate = int(u32(body + 4));
            wave.bitsPerSample = u16(body + 14);
            haveFormat = true;
        } else if (id == "data" && haveFormat) {
            if (wave.bitsPerSample == 16)
                for (qsizetype i = 0; i + 1 < size; i += 2)
                    wave.samples.append(qint16(u16(body + i)));
            haveData = true;
        }
        // Chunks are padded to even length: a 5-byte body puts the next chunk 6 bytes after it.
        at = body + size + (size & 1);
    }
    wave.valid = haveFormat && haveData;
    return wave;
}
