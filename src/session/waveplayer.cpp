#include "waveplayer.h"

#include "base/error.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QEventLoop>
#include <QFile>
#include <QMediaDevices>
#include <QTimer>
#include <QtEndian>

namespace vordana::session {
namespace {

struct Wave {
    QAudioFormat format;
    QByteArray samples;
};

[[noreturn]] void cannotPlay(const QString &file, const QString &why)
{
    throw Error(QStringLiteral("The sound file %1 cannot be played: %2").arg(file, why));
}

QAudioFormat::SampleFormat sampleFormat(quint16 tag, quint16 bits)
{
    if (tag == 1 && bits == 8)
        return QAudioFormat::UInt8;
    if (tag == 1 && bits == 16)
        return QAudioFormat::Int16;
    if (tag == 1 && bits == 32)
        return QAudioFormat::Int32;
    if (tag == 3 && bits == 32)
        return QAudioFormat::Float;
    return QAudioFormat::Unknown;
}

// Reads a RIFF WAVE file chunk by chunk: its format and its samples.
Wave readWave(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        cannotPlay(file, f.errorString());
    const QByteArray bytes = f.readAll();
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        cannotPlay(file, QStringLiteral("it is not a wave file."));
    Wave wave;
    bool haveFormat = false;
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
        const qsizetype body = at + 8;
        const qsizetype available = std::min<qsizetype>(size, bytes.size() - body);
        if (id == "fmt " && available >= 16) {
            const char *p = bytes.constData() + body;
            quint16 tag = qFromLittleEndian<quint16>(p);
            const quint16 bits = qFromLittleEndian<quint16>(p + 14);
            if (tag == 0xFFFE && available >= 26) // extensible: the sub-format's tag
                tag = qFromLittleEndian<quint16>(p + 24);
            wave.format.setChannelCount(qFromLittleEndian<quint16>(p + 2));
            wave.format.setSampleRate(int(qFromLittleEndian<quint32>(p + 4)));
            wave.format.setSampleFormat(sampleFormat(tag, bits));
            haveFormat = true;
        } else if (id == "data") {
            wave.samples = bytes.mid(body, available);
        }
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
    QTimer::singleShot(int(milliseconds), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    waitFor(loop);
}

} // namespace

void AudioWavePlayer::play(const QString &file)
{
    const Wave wave = readWave(file);
    const qint64 milliseconds = wave.format.durationForBytes(wave.samples.size()) / 1000;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (QMediaDevices::audioOutputs().isEmpty() || device.isNull()) {
        playSilently(milliseconds);
        return;
    }
    QByteArray samples = wave.samples;
    QBuffer buffer(&samples);
    buffer.open(QIODevice::ReadOnly);
    QAudioSink sink(device, wave.format);
    QEventLoop loop;
    bool ended = false;
    QObject::connect(&sink, &QAudioSink::stateChanged, &loop, [&](QAudio::State state) {
        if (state == QAudio::IdleState || state == QAudio::StoppedState) {
            ended = true;
            loop.quit();
        }
    });
    sink.start(&buffer);
    if (sink.error() != QAudio::NoError)
        cannotPlay(file, QStringLiteral("the sound output refused it."));
    if (!ended)
        waitFor(loop);
    sink.stop();
}

} // namespace vordana::session
