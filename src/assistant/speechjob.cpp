#include "speechjob.h"

#include "base/error.h"

#include <QThreadPool>

namespace vordana::assistant {

std::shared_ptr<SpeechJob> SpeechJob::start(const QString &text, const Voice &voice)
{
    // Owned by the queue, the player and the worker; whichever lets go last
    // has it deleted on the user-interface thread.
    std::shared_ptr<SpeechJob> job(new SpeechJob, [](SpeechJob *j) { j->deleteLater(); });
    QThreadPool::globalInstance()->start([job, text, voice] {
        // Events posted to one object arrive in the order they were posted.
        const auto handOn = [&job](int sampleRate, const qint16 *samples, int count) {
            QMetaObject::invokeMethod(job.get(), [job, sampleRate, block = QVector<qint16>(samples, samples + count)] {
                job->pcm_.sampleRate = sampleRate;
                job->pcm_.samples.append(block);
                emit job->progressed();
            }, Qt::QueuedConnection);
        };
        QString error;
        try {
            synthesize(text, voice, handOn);
        } catch (const Error &e) {
            error = e.text();
        }
        QMetaObject::invokeMethod(job.get(), [job, error] {
            job->error_ = error;
            job->finished_ = true;
            emit job->progressed();
        }, Qt::QueuedConnection);
    });
    return job;
}

} // namespace vordana::assistant
