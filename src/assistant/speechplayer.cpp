#include "speechplayer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

#include <algorithm>
#include <cmath>

namespace vordana::assistant {
namespace {

constexpr int envelopeStepMs = 40;

// The loudness of each 40 ms of the speech, scaled so the loudest is 1.
QVector<float> loudnessEnvelope(const Pcm &pcm)
{
    QVector<float> out;
    const int step = std::max(1, pcm.sampleRate * envelopeStepMs / 1000);
    for (qsizetype i = 0; i < pcm.samples.size(); i += step) {
        double sum = 0;
        const qsizetype end = std::min(pcm.samples.size(), i + step);
        for (qsizetype j = i; j < end; ++j)
            sum += double(pcm.samples[j]) * pcm.samples[j];
        out.append(float(std::sqrt(sum / double(end - i))));
    }
    const float peak = out.isEmpty() ? 0.f : *std::max_element(out.begin(), out.end());
    if (peak > 0)
        for (float &v : out)
            v = std::min(1.f, v / peak * 1.3f);
    return out;
}

} // namespace

SpeechPlayer::SpeechPlayer(QObject *parent) : QObject(parent)
{
    silence_.setSingleShot(true);
    silence_.setTimerType(Qt::PreciseTimer);
    connect(&silence_, &QTimer::timeout, this, &SpeechPlayer::end);
}

SpeechPlayer::~SpeechPlayer()
{
    if (sink_)
        sink_->stop();
}

void SpeechPlayer::play(const Pcm &pcm)
{
    stop();
    envelope_ = loudnessEnvelope(pcm);
    playing_ = true;
    clock_.start();
    const int milliseconds = pcm.sampleRate > 0 ? int(qint64(pcm.samples.size()) * 1000 / pcm.sampleRate) : 0;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull() || QMediaDevices::audioOutputs().isEmpty()) {
        startSilent(milliseconds);
        return;
    }
    QAudioFormat format;
    format.setSampleRate(pcm.sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    bytes_ = QByteArray(reinterpret_cast<const char *>(pcm.samples.constData()), pcm.samples.size() * 2);
    buffer_.setData(bytes_);
    buffer_.open(QIODevice::ReadOnly);
    sink_ = std::make_unique<QAudioSink>(device, format);
    // The sink is released by end(), so it ends after the signal returns.
    connect(sink_.get(), &QAudioSink::stateChanged, this, [this](QAudio::State state) {
        if (state == QAudio::IdleState || (state == QAudio::StoppedState && sink_->error() != QAudio::NoError))
            QMetaObject::invokeMethod(this, &SpeechPlayer::end, Qt::QueuedConnection);
    });
    sink_->start(&buffer_);
    if (sink_->error() != QAudio::NoError) {
        sink_->disconnect(this);
        startSilent(milliseconds);
        return;
    }
    emit started();
}

void SpeechPlayer::startSilent(int milliseconds)
{
    silence_.start(milliseconds);
    emit started();
}

void SpeechPlayer::stop()
{
    silence_.stop();
    if (sink_) {
        sink_->disconnect(this);
        sink_->stop();
        sink_.reset();
    }
    buffer_.close();
    playing_ = false;
}

double SpeechPlayer::loudness() const
{
    if (!playing_ || envelope_.isEmpty())
        return 0.0;
    const qsizetype at = clock_.elapsed() / envelopeStepMs;
    return at < envelope_.size() ? envelope_[at] : 0.0;
}

void SpeechPlayer::end()
{
    if (!playing_)
        return;
    stop();
    emit finished();
}

} // namespace vordana::assistant
