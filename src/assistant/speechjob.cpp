#include "speechjob.h"

#include "base/error.h"

#include <QThreadPool>

namespace vordana::assistant {

std::shared_ptr<SpeechJob> SpeechJob::start(const QString &text, const Voice &voice)
{
    // Owned by the queue and the worker; whichever lets go last has it
    // deleted on the user-interface thread.
    std::shared_ptr<SpeechJob> job(new SpeechJob, [](SpeechJob *j) { j->deleteLater(); });
    QThreadPool::globalInstance()->start([job, text, voice] {
        Pcm pcm;
        QString error;
        try {
            pcm = synthesize(text, voice);
        } catch (const Error &e) {
            error = e.text();
        }
        QMetaObject::invokeMethod(job.get(), [job, pcm = std::move(pcm), error]() mutable {
            job->pcm_ = std::move(pcm);
            job->error_ = error;
            job->ready_ = true;
            emit job->ready();
        }, Qt::QueuedConnection);
    });
    return job;
}

} // namespace vordana::assistant
