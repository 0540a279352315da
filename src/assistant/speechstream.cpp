/*
 * Presents a SpeechJob's growing sample vector as a read-only sequential byte device. read_ counts
 * the bytes handed out so far, and each progressed signal of the job becomes readyRead, so the
 * reader pulls again.
 */
#include "speechstream.h"

#include "speechjob.h"

#include <algorithm>
#include <cstring>

namespace vordana::assistant {

SpeechStream::SpeechStream(std::shared_ptr<const SpeechJob> job, QObject *parent)
    : QIODevice(parent), job_(std::move(job))
{
    connect(job_.get(), &SpeechJob::progressed, this, &QIODevice::readyRead);
}

qint64 SpeechStream::unread() const
{
    // Two bytes per sample: 1000 samples make 2000 bytes, so after 1500 have been read, 500
    // remain.
    return qint64(job_->pcm().samples.size()) * qint64(sizeof(qint16)) - read_;
}

qint64 SpeechStream::bytesAvailable() const
{
    return unread() + QIODevice::bytesAvailable();
}

bool SpeechStream::atEnd() const
{
    return job_->isFinished() && unread() == 0 && QIODevice::bytesAvailable() == 0;
}

qint64 SpeechStream::readData(char *data, qint64 maxSize)
{
    const qint64 n = std::min(maxSize, unread());
    if (n <= 0)
        return 0;
    // Copies straight from the job's vector at the byte offset read_, with no copy kept here.
    std::memcpy(data, reinterpret_cast<const char *>(job_->pcm().samples.constData()) + read_, size_t(n));
    read_ += n;
    return n;
}

} // namespace vordana::assistant
