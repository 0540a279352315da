#pragma once

#include <QString>

namespace vordana::session {

// Plays a wave file to its end before returning. Throws vordana::Error with
// a text for the user when the file cannot be played.
class WavePlayer {
public:
    virtual ~WavePlayer() = default;
    virtual void play(const QString &file) = 0;
};

// Plays through the default audio output while the windows keep repainting
// (user input waits until the recording has ended). Without an audio output
// it stays silent but still takes the recording's time.
class AudioWavePlayer final : public WavePlayer {
public:
    void play(const QString &file) override;
};

} // namespace vordana::session
