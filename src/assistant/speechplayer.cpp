#include "speechplayer.h"

#include "audiomodule.h"
#include "speechjob.h"
#include "speechstream.h"

#include <algorithm>

namespace vordana::assistant {

SpeechPlayer::SpeechPlayer(QObject *parent) : QObject(parent)
{
    silence_.setSingleShot(true);
    silence_.setTimerType(Qt::PreciseTimer);
    connect(&silence_, &QTimer::timeout, this, &SpeechPlayer::end);
}

SpeechPlayer::~SpeechPlayer() = default;

void SpeechPlayer::play(std::shared_ptr<const SpeechJob> job)
{
    stop();
    job_ = std::move(job);
    taken_ = 0;
    envelope_ = LoudnessEnvelope(job_->pcm().sampleRate);
    playing_ = true;
    clock_.start();
    connect(job_.get(), &SpeechJob::progressed, this, &SpeechPlayer::takeSamples);
    startOutput();
    takeSamples();
    emit started();
}

void SpeechPlayer::startOutput()
{
    AudioOutput *output = audioOutput();
    if (!output)
        return;
    sink_ = output->open({job_->pcm().sampleRate, 1, AudioFormat::Sample::Int16});
    if (!sink_)
        return;
    stream_ = std::make_unique<SpeechStream>(job_);
    stream_->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    // An output that has played everything so far waits for more until
    // synthesis has finished. The sink is released by end(), so it ends
    // after the notification returns.
    const bool started = sink_->start(stream_.get(), [this](AudioSink::State state) {
        if ((state == AudioSink::State::Idle && stream_->atEnd()) || state == AudioSink::State::Failed)
            QMetaObject::invokeMethod(this, &SpeechPlayer::end, Qt::QueuedConnection);
    });
    if (!started) {
        sink_.reset();
        stream_.reset();
    }
}

// Follows the job: the mouth's envelope grows with the samples, and once
// synthesis has finished the end of the speech is known.
void SpeechPlayer::takeSamples()
{
    const Pcm &pcm = job_->pcm();
    envelope_.add(pcm.samples.constData() + taken_, pcm.samples.size() - taken_);
    taken_ = pcm.samples.size();
    if (!job_->isFinished())
        return;
    disconnect(job_.get(), nullptr, this, nullptr);
    envelope_.finish();
    if (!sink_) {
        const qint64 milliseconds = qint64(pcm.samples.size()) * 1000 / pcm.sampleRate;
        silence_.start(int(std::max<qint64>(0, milliseconds - clock_.elapsed())));
    } else if (sink_->state() == AudioSink::State::Idle && stream_->atEnd()) {
        QMetaObject::invokeMethod(this, &SpeechPlayer::end, Qt::QueuedConnection);
    }
}

void SpeechPlayer::stop()
{
    silence_.stop();
    sink_.reset();
    stream_.reset();
    if (job_) {
        disconnect(job_.get(), nullptr, this, nullptr);
        job_.reset();
    }
    playing_ = false;
}

double SpeechPlayer::loudness() const
{
    return playing_ ? envelope_.at(clock_.elapsed()) : 0.0;
}

void SpeechPlayer::end()
{
    if (!playing_)
        return;
    stop();
    emit finished();
}

} // namespace vordana::assistant
