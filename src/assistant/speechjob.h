#pragma once

#include "speechsynth.h"

#include <QObject>
#include <QString>

#include <memory>

namespace vordana::assistant {

// Speech being synthesised in the background as soon as it is queued, so
// that it is ready by the time the character gets to say it.
class SpeechJob : public QObject {
    Q_OBJECT
public:
    static std::shared_ptr<SpeechJob> start(const QString &text, const Voice &voice);

    bool isReady() const { return ready_; }
    const Pcm &pcm() const { return pcm_; }
    // Empty unless synthesis failed.
    const QString &error() const { return error_; }

signals:
    void ready();

private:
    SpeechJob() = default;

    Pcm pcm_;
    QString error_;
    bool ready_ = false;
};

} // namespace vordana::assistant
