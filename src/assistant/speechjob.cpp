#include "speechjob.h"

#include "base/error.h"

#include <QThreadPool>

#include <pthread.h>
#include <sched.h>

namespace vordana::assistant {
namespace {

// Sentences are made one after another on one thread of their own that
// stays for the program's life. Each sentence starts as ordinary work, so
// the thread is woken at once and the first samples are not kept waiting
// behind other programs; once they are handed on, the rest is made as
// background work: beside the user-interface thread on a busy processor it
// would otherwise take that processor until the whole sentence is made,
// and the first samples would wait that long to be played.
QThreadPool &speechThread()
{
    static QThreadPool pool;
    [[maybe_unused]] static const bool set = [] {
        pool.setMaxThreadCount(1);
        pool.setExpiryTimeout(-1);
        return true;
    }();
    return pool;
}

void runAs(int policy)
{
    const sched_param none{};
    pthread_setschedparam(pthread_self(), policy, &none);
}

} // namespace

std::shared_ptr<SpeechJob> SpeechJob::start(const QString &text, const Voice &voice)
{
    // Owned by the queue, the player and the worker; whichever lets go last
    // has it deleted on the user-interface thread.
    std::shared_ptr<SpeechJob> job(new SpeechJob, [](SpeechJob *j) { j->deleteLater(); });
    speechThread().start([job, text, voice] {
        bool first = true;
        // Events posted to one object arrive in the order they were posted.
        const auto handOn = [&job, &first](int sampleRate, const qint16 *samples, int count) {
            QMetaObject::invokeMethod(job.get(), [job, sampleRate, block = QVector<qint16>(samples, samples + count)] {
                job->pcm_.sampleRate = sampleRate;
                job->pcm_.samples.append(block);
                emit job->progressed();
            }, Qt::QueuedConnection);
            if (first) {
                first = false;
                runAs(SCHED_BATCH);
            }
        };
        QString error;
        try {
            synthesize(text, voice, handOn);
        } catch (const Error &e) {
            error = e.text();
        }
        // The thread sleeps until the next sentence as ordinary work, so it
        // is woken as such.
        runAs(SCHED_OTHER);
        QMetaObject::invokeMethod(job.get(), [job, error] {
            job->error_ = error;
            job->finished_ = true;
            emit job->progressed();
        }, Qt::QueuedConnection);
    });
    return job;
}

} // namespace vordana::assistant
