/*
 * Runs each download on its own HttpDownloadThread and relays its progress. When the thread
 * finishes, it collects the outcome, deletes the worker and signals success or failure.
 */
#include "httpdownload.h"

#include "curlapi.h"
#include "base/messages.h"
#include "base/version.h"

#include <QCoreApplication>

namespace vordana::net {

HttpDownload::HttpDownload(QObject *parent) : QObject(parent)
{
    settings_.agent = QStringLiteral("Vordana HTTPGet/") + QLatin1String(programVersion);
}

HttpDownload::~HttpDownload()
{
    if (!worker_)
        return;
    // Detaching first stops WorkerFinished and progress for a worker about to be deleted, so no
    // signal follows.
    disconnect(worker_, nullptr, this, nullptr);
    worker_->Cancel();
    worker_->wait();
    delete worker_;
}

void HttpDownload::StartDownload()
{
    if (worker_)
        return;
    worker_ = new HttpDownloadThread(settings_);
    connect(worker_, &HttpDownloadThread::Progress, this, [this](qint64 totalSize, qint64 readed) {
        // Progress is queued across threads and may arrive after WorkerFinished cleared worker_;
        // it is then dropped.
        if (worker_)
            emit OnProgress(worker_, totalSize, readed);
    });
    connect(worker_, &QThread::finished, this, &HttpDownload::WorkerFinished);
    worker_->start();
    // Blocks but keeps events flowing; WorkerFinished clearing worker_ ends the loop.
    while (waitThread_ && worker_)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void HttpDownload::CancelDownload()
{
    if (worker_)
        worker_->Cancel();
}

void HttpDownload::WorkerFinished()
{
    HttpDownloadThread *worker = worker_;
    // Waiting makes sure run has returned before the worker is read and deleted.
    worker->wait();
    result_ = worker->Result();
    const QString fileName = worker->FileName();
    const qint64 fileSize = worker->FileSize();
    const bool curlMissing = worker->CurlMissing();
    worker_ = nullptr;
    delete worker;
    // The owner's own failure message follows; this one says how to mend it.
    if (curlMissing)
        Messages::error(curlMissingText());
    if (result_)
        emit OnDoneFile(this, fileName, fileSize);
    else
        emit OnError(this);
}

} // namespace vordana::net
