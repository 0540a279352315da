// The sound module: the audio output of the program on Qt Multimedia. It is
// built as a library of its own that links only Qt, and the program loads it
// on first use (audiomodule.h).
#include "audiooutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

namespace vordana::assistant {
namespace {

// Maps the program's sample format to Qt's; Unknown falls out of the switch and becomes
// QAudioFormat::Unknown.
QAudioFormat::SampleFormat sampleFormat(AudioFormat::Sample sample)
{
    switch (sample) {
    case AudioFormat::Sample::UInt8:
        return QAudioFormat::UInt8;
    case AudioFormat::Sample::Int16:
        return QAudioFormat::Int16;
    case AudioFormat::Sample::Int32:
        return QAudioFormat::Int32;
    case AudioFormat::Sample::Float:
        return QAudioFormat::Float;
    case AudioFormat::Sample::Unknown:
        break;
    }
    return QAudioFormat::Unknown;
}

// Wraps a QAudioSink and passes its state changes, translated by state(), to the callback given to
// start.
class QtAudioSink final : public AudioSink {
public:
    QtAudioSink(const QAudioDevice &device, const QAudioFormat &format) : sink_(device, format)
    {
        // The sink is the connection's context, so the connection goes with sink_. The callback is
        // checked on each change because stop clears it.
        QObject::connect(&sink_, &QAudioSink::stateChanged, &sink_, [this] {
            if (stateChanged_)
                stateChanged_(state());
        });
    }
    // stop drops the callback before stopping the Qt sink, so the state change caused by that stop
    // is not passed on.
    ~QtAudioSink() override { stop(); }

    bool start(QIODevice *source, StateChanged stateChanged) override
    {
        // The callback is stored before start, so state changes raised during start already reach
        // it.
        stateChanged_ = std::move(stateChanged);
        sink_.start(source);
        if (sink_.error() == QAudio::NoError)
            return true;
        // A start that left an error is undone by stop, which also drops the callback, so the
        // caller gets false and no further notifications.
        stop();
        return false;
    }

    State state() const override
    {
        // Idle means the sink has caught up with its source. Stopped with an error counts as
        // Failed, and Active or Suspended count as Playing.
        switch (sink_.state()) {
        case QAudio::IdleState:
            return State::Idle;
        case QAudio::StoppedState:
            return sink_.error() == QAudio::NoError ? State::Stopped : State::Failed;
        case QAudio::ActiveState:
        case QAudio::SuspendedState:
            break;
        }
        return State::Playing;
    }

    void stop() override
    {
        stateChanged_ = nullptr;
        sink_.stop();
    }

private:
    QAudioSink sink_;
    StateChanged stateChanged_;
};

class QtAudioOutput final : public AudioOutput {
public:
    std::unique_ptr<AudioSink> open(const AudioFormat &format) override
    {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        // With no default device or no outputs at all there is no sink, and the caller gets null.
        if (device.isNull() || QMediaDevices::audioOutputs().isEmpty())
            return nullptr;
        QAudioFormat qtFormat;
        qtFormat.setSampleRate(format.sampleRate);
        qtFormat.setChannelCount(format.channels);
        qtFormat.setSampleFormat(sampleFormat(format.sample));
        return std::make_unique<QtAudioSink>(device, qtFormat);
    }
};

} // namespace
} // namespace vordana::assistant

// An unmangled exported entry point; the static is built on the first call, and every call returns
// that same object.
extern "C" Q_DECL_EXPORT vordana::assistant::AudioOutput *vordanaAudioOutput()
{
    static vordana::assistant::QtAudioOutput output;
    return &output;
}
