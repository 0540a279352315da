#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

class QIODevice;

namespace vordana::assistant {

// How the samples a sink plays are laid out.
struct AudioFormat {
    enum class Sample { Unknown, UInt8, Int16, Int32, Float };

    int sampleRate = 0;
    int channels = 0;
    Sample sample = Sample::Unknown;

    int bytesPerFrame() const
    {
        const int bytes = sample == Sample::UInt8 ? 1 : sample == Sample::Int16 ? 2 : sample == Sample::Unknown ? 0 : 4;
        return bytes * channels;
    }
    bool isValid() const { return sampleRate > 0 && bytesPerFrame() > 0; }
    qint64 millisecondsFor(qint64 bytes) const
    {
        return isValid() ? bytes / bytesPerFrame() * 1000 / sampleRate : 0;
    }
};

// One sound playing on an audio output, pulling its samples from a device.
// This interface is all the program knows of the sound module (built apart
// with Qt Multimedia), so it holds only plain types.
class AudioSink {
public:
    enum class State {
        Playing,
        Idle,    // has played everything the source had so far
        Stopped, // stopped without a fault
        Failed,  // the output stopped with a fault
    };
    using StateChanged = std::function<void(State)>;

    virtual ~AudioSink() = default;
    // Starts pulling from the open source, telling each change of state;
    // false when the output refuses (then nothing is told).
    virtual bool start(QIODevice *source, StateChanged stateChanged) = 0;
    virtual State state() const = 0;
    // Stops at once; nothing more is told after it.
    virtual void stop() = 0;
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // A sink on the default audio output for that format; nullptr when the
    // machine has no audio output.
    virtual std::unique_ptr<AudioSink> open(const AudioFormat &format) = 0;
};

} // namespace vordana::assistant
