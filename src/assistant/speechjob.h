#pragma once

#include "speechsynth.h"

#include <QObject>
#include <QString>

#include <memory>

namespace vordana::assistant {

// Speech being synthesised in the background as soon as it is queued, so
// that it is ready by the time the character gets to say it. The samples
// arrive block by block on the user-interface thread while espeak-ng makes
// them, so the speech can start on the first block.
class SpeechJob : public QObject {
    Q_OBJECT
public:
    static std::shared_ptr<SpeechJob> start(const QString &text, const Voice &voice);

    // The samples made so far; complete once isFinished().
    const Pcm &pcm() const { return pcm_; }
    bool isFinished() const { return finished_; }
    // Empty unless synthesis failed (a failure comes before any sample).
    const QString &error() const { return error_; }

signals:
    // More samples arrived, or synthesis finished.
    void progressed();

private:
    SpeechJob() = default;

    Pcm pcm_;
    QString error_;
    bool finished_ = false;
};

} // namespace vordana::assistant
