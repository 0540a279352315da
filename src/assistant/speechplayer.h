#pragma once

#include "speechsynth.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QVector>

#include <memory>

class QAudioSink;

namespace vordana::assistant {

// Plays one stretch of speech on the default audio output. Without an audio
// output the speech is silent but takes its natural time, so that whatever
// waits for it still follows the voice's pace.
class SpeechPlayer : public QObject {
    Q_OBJECT
public:
    explicit SpeechPlayer(QObject *parent = nullptr);
    ~SpeechPlayer() override;

    // Hands the samples to the output; emits started() at once and
    // finished() when the last sample has been heard.
    void play(const Pcm &pcm);
    void stop();
    // How loud the voice is at this moment, 0..1.
    double loudness() const;

signals:
    void started();
    void finished();

private:
    void startSilent(int milliseconds);
    void end();

    std::unique_ptr<QAudioSink> sink_;
    QByteArray bytes_;
    QBuffer buffer_;
    QTimer silence_;
    QElapsedTimer clock_;
    QVector<float> envelope_;
    bool playing_ = false;
};

} // namespace vordana::assistant
