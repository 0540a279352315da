#pragma once

#include "loudness.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <memory>

namespace vordana::assistant {

class AudioSink;
class SpeechJob;
class SpeechStream;

// Plays one stretch of speech on the default audio output, from its first
// samples on while the rest is still being synthesised. Without an audio
// output the speech is silent but takes its natural time, so that whatever
// waits for it still follows the voice's pace.
class SpeechPlayer : public QObject {
    Q_OBJECT
public:
    explicit SpeechPlayer(QObject *parent = nullptr);
    ~SpeechPlayer() override;

    // Hands the job's samples to the output as they come; the job must have
    // its first samples. Emits started() at once and finished() when the
    // last sample has been heard.
    void play(std::shared_ptr<const SpeechJob> job);
    void stop();
    // How loud the voice is at this moment, 0..1.
    double loudness() const;

signals:
    void started();
    void finished();

private:
    void startOutput();
    void takeSamples();
    void end();

    std::shared_ptr<const SpeechJob> job_;
    qsizetype taken_ = 0;
    LoudnessEnvelope envelope_;
    // The sink pulls from the stream, so it goes first.
    std::unique_ptr<SpeechStream> stream_;
    std::unique_ptr<AudioSink> sink_;
    QTimer silence_;
    QElapsedTimer clock_;
    bool playing_ = false;
};

} // namespace vordana::assistant
