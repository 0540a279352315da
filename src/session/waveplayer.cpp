/*
 * Plays a RIFF WAVE file and returns only when it has ended. readWave loads the whole file and
 * walks its chunks to get an AudioFormat and the sample bytes. AudioWavePlayer::play hands those
 * bytes to a sink opened on the assistant audio output, then waits in a local event loop until the
 * sink leaves its Playing state. When there is no output or no sink, a timer runs the same wait
 * for the recording's length instead. Every failure to read or start reaches the caller as an
 * Error built by cannotPlay.
 */
#include "waveplayer.h"

#include "assistant/audiomodule.h"
#include "base/error.h"

#include <QBuffer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QtEndian>

namespace vordana::session {
namespace {

using assistant::AudioFormat;
using assistant::AudioSink;

struct Wave {
    AudioFormat format;
    QByteArray samples;
};

// Every read or play failure goes through here, so the message always names the file and gives the
// reason; [[noreturn]] lets callers go on without a return after the call.
[[noreturn]] void cannotPlay(const QString &file, const QString &why)
{
    throw Error(QStringLiteral("The sound file %1 cannot be played: %2").arg(file, why));
}

// Maps the fmt chunk's format tag and bits per sample to a sample type: tag 1 is integer PCM and
// tag 3 is IEEE float. Any other pair, such as tag 1 with 24 bits, gives Unknown.
AudioFormat::Sample sampleFormat(quint16 tag, quint16 bits)
{
    if (tag == 1 && bits == 8)
        return AudioFormat::Sample::UInt8;
    if (tag == 1 && bits == 16)
        return AudioFormat::Sample::Int16;
    if (tag == 1 && bits == 32)
        return AudioFormat::Sample::Int32;
    if (tag == 3 && bits == 32)
        return AudioFormat::Sample::Float;
    return AudioFormat::Sample::Unknown;
}

// Reads a RIFF WAVE file chunk by chunk: its format and its samples.
Wave readWave(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        cannotPlay(file, f.errorString());
    const QByteArray bytes = f.readAll();
    // The 12-byte header is "RIFF", a 4-byte size that is not read, and "WAVE"; the first chunk
    // starts at offset 12.
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        cannotPlay(file, QStringLiteral("it is not a wave file."));
    Wave wave;
    bool haveFormat = false;
    qsizetype at = 12;
    // Each chunk is a 4-byte id, a little-endian 32-bit body size and then the body; the loop
    // stops once fewer than 8 header bytes remain.
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
        const qsizetype body = at + 8;
        // A declared size larger than what is left is clipped to the bytes present, so a cut-off
        // data chunk still yields the samples it holds.
        const qsizetype available = std::min<qsizetype>(size, bytes.size() - body);
        if (id == "fmt " && available >= 16) {
            const char *p = bytes.constData() + body;
            quint16 tag = qFromLittleEndian<quint16>(p);
            // Within the fmt body the tag is at offset 0, channels at 2, the sample rate at 4 and
            // bits per sample at 14, all little-endian.
            const quint16 bits = qFromLittleEndian<quint16>(p + 14);
            if (tag == 0xFFFE && available >= 26) // extensible: the sub-format's tag
                tag = qFromLittleEndian<quint16>(p + 24);
            wave.format.channels = qFromLittleEndian<quint16>(p + 2);
            wave.format.sampleRate = int(qFromLittleEndian<quint32>(p + 4));
            wave.format.sample = sampleFormat(tag, bits);
            haveFormat = true;
        } else if (id == "data") {
            // A later data chunk replaces an earlier one; a file without a data chunk keeps empty
            // samples.
            wave.samples = bytes.mid(body, available);
        }
        // A body of odd size is followed by one pad byte: a 5-byte chunk at offset 12 moves the
        // next read to 12 + 8 + 5 + 1 = 26.
        at = body + size + (size & 1);
    }
    if (!haveFormat || !wave.format.isValid())
        cannotPlay(file, QStringLiteral("its sound format is not supported."));
    return wave;
}

// Waits while the windows repaint; typing and clicks wait for the end.
void waitFor(QEventLoop &loop)
{
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void playSilently(qint64 milliseconds)
{
    QEventLoop loop;
    // The timer quits the loop after the recording's length, so the caller waits as long as if the
    // sound had been heard.
    QTimer::singleShot(int(milliseconds), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    waitFor(loop);
}

} // namespace

void AudioWavePlayer::play(const QString &file)
{
    const Wave wave = readWave(file);
    assistant::AudioOutput *output = assistant::audioOutput();
    // There is no sink when no output exists or when the output cannot open this format; the
    // silent wait then takes the recording's time.
    const std::unique_ptr<AudioSink> sink = output ? output->open(wave.format) : nullptr;
    if (!sink) {
        playSilently(wave.format.millisecondsFor(wave.samples.size()));
        return;
    }
    // QBuffer needs a non-const QByteArray, so the samples go into a local that outlives playback
    // until sink->stop() below.
    QByteArray samples = wave.samples;
    QBuffer buffer(&samples);
    buffer.open(QIODevice::ReadOnly);
    QEventLoop loop;
    bool ended = false;
    // The callback may already report a state other than Playing during start itself. ended
    // records that case so the wait is skipped, because a quit that comes before exec would not
    // end the loop that exec runs later.
    const bool started = sink->start(&buffer, [&](AudioSink::State state) {
        if (state != AudioSink::State::Playing) {
            ended = true;
            loop.quit();
        }
    });
    if (!started)
        cannotPlay(file, QStringLiteral("the sound output refused it."));
    if (!ended)
        waitFor(loop);
    // Reached after a natural end as well as after an early stop, so the sink is always stopped
    // before it is destroyed.
    sink->stop();
}

} // namespace vordana::session
