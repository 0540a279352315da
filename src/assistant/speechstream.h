#pragma once

#include <QIODevice>

#include <memory>

namespace vordana::assistant {

class SpeechJob;

// The samples of a speech job as a byte stream an audio output pulls from
// while the job is still synthesising: when it has caught up it reports no
// data (and readyRead() once more arrives), and it is at its end only once
// synthesis has finished and every sample has been read.
class SpeechStream : public QIODevice {
    Q_OBJECT
public:
    explicit SpeechStream(std::shared_ptr<const SpeechJob> job, QObject *parent = nullptr);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    bool atEnd() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    qint64 unread() const;

    std::shared_ptr<const SpeechJob> job_;
    qint64 read_ = 0;
};

} // namespace vordana::assistant
