// Speech handed on while it is synthesised: the job, the stream an audio
// output pulls from, and the player (silent here: there is no sound device).
#include "assistant/characters.h"
#include "assistant/speechjob.h"
#include "assistant/speechplayer.h"
#include "assistant/speechstream.h"

#include <QEventLoop>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace vordana::assistant;

namespace {

constexpr int patienceMs = 20000;
const QString sentence =
    QStringLiteral("This is a long sentence that takes a little while to say to its very end, and more.");

Voice merlin()
{
    return characterNamed(QStringLiteral("Merlin"))->voice;
}

// The robot's monotone comes out the same every time; the other voices
// vary a little.
Voice robby()
{
    return characterNamed(QStringLiteral("Robby"))->voice;
}

// Runs the event loop until `job` first hands on samples, then calls
// `onFirstSamples` at once, while the rest is still to come.
template <typename F>
void atFirstSamples(const std::shared_ptr<SpeechJob> &job, F onFirstSamples)
{
    QEventLoop loop;
    QObject::connect(job.get(), &SpeechJob::progressed, &loop, [&] {
        onFirstSamples();
        loop.quit();
    }, Qt::SingleShotConnection);
    loop.exec();
}

TEST(SpeechStreaming, TheStreamDeliversEverySampleInOrderWhileTheJobGrows)
{
    const std::shared_ptr<SpeechJob> job = SpeechJob::start(sentence, robby());
    QByteArray heard;
    std::unique_ptr<SpeechStream> stream;
    bool finishedAtFirst = true;
    atFirstSamples(job, [&] {
        finishedAtFirst = job->isFinished();
        stream = std::make_unique<SpeechStream>(job);
        ASSERT_TRUE(stream->open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        heard += stream->read(1001); // odd sizes split samples
    });
    ASSERT_TRUE(stream);
    EXPECT_FALSE(finishedAtFirst) << "the first samples come before synthesis has finished";
    EXPECT_FALSE(stream->atEnd());
    QObject::connect(stream.get(), &QIODevice::readyRead, [&] { heard += stream->read(777); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return job->isFinished(); }, patienceMs));
    EXPECT_TRUE(job->error().isEmpty());
    EXPECT_FALSE(stream->atEnd()) << "read in small pieces, part is still unread";
    while (stream->bytesAvailable() > 0)
        heard += stream->read(4096);
    EXPECT_TRUE(stream->atEnd());
    EXPECT_EQ(stream->read(4096), QByteArray()) << "at its end a stream has nothing more";

    const QVector<qint16> &streamed = job->pcm().samples;
    EXPECT_EQ(heard, QByteArray(reinterpret_cast<const char *>(streamed.constData()), streamed.size() * 2));

    // The robot's length is exact; its samples wobble a little from one
    // synthesis to the next (well under a tenth of the loudest), while a
    // block out of place would be off by the voice's full swing.
    const QVector<qint16> whole = synthesize(sentence, robby()).samples;
    ASSERT_EQ(streamed.size(), whole.size());
    int loudest = 0, furthest = 0;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        loudest = std::max(loudest, std::abs(int(whole[i])));
        furthest = std::max(furthest, std::abs(int(streamed[i]) - whole[i]));
    }
    EXPECT_LT(furthest, loudest / 4);
}

TEST(SpeechStreaming, AFailedSynthesisFinishesWithAnErrorAndNoSamples)
{
    const std::shared_ptr<SpeechJob> job = SpeechJob::start(QStringLiteral("Hello"), Voice{QStringLiteral("xx-nonexistent")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return job->isFinished(); }, patienceMs));
    EXPECT_FALSE(job->error().isEmpty());
    EXPECT_TRUE(job->pcm().samples.isEmpty());
}

TEST(SpeechStreaming, StoppingMidStreamEndsThatSpeechForGoodAndTheNextPlaysToItsEnd)
{
    SpeechPlayer player;
    QSignalSpy started(&player, &SpeechPlayer::started);
    QSignalSpy finished(&player, &SpeechPlayer::finished);
    const std::shared_ptr<SpeechJob> stopped = SpeechJob::start(sentence, merlin());
    atFirstSamples(stopped, [&] {
        player.play(stopped);
        EXPECT_EQ(started.count(), 1) << "started on the first samples";
        player.stop();
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return stopped->isFinished(); }, patienceMs));
    QTest::qWait(100);
    EXPECT_EQ(finished.count(), 0) << "the rest of a stopped speech does not finish it";
    EXPECT_EQ(player.loudness(), 0.0);

    const std::shared_ptr<SpeechJob> next = SpeechJob::start(QStringLiteral("Next."), merlin());
    atFirstSamples(next, [&] { player.play(next); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() > 0; }, patienceMs));
    QTest::qWait(100);
    EXPECT_EQ(started.count(), 2);
    EXPECT_EQ(finished.count(), 1);
}

TEST(SpeechStreaming, TheMouthMovesWithTheVoiceAndRestsAfterwards)
{
    SpeechPlayer player;
    QSignalSpy finished(&player, &SpeechPlayer::finished);
    const std::shared_ptr<SpeechJob> job = SpeechJob::start(QStringLiteral("Hello there, how are you?"), merlin());
    atFirstSamples(job, [&] { player.play(job); });
    double loudest = 0;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        loudest = std::max(loudest, player.loudness());
        return finished.count() > 0;
    }, patienceMs));
    EXPECT_GT(loudest, 0.5);
    EXPECT_EQ(player.loudness(), 0.0);
}

} // namespace
