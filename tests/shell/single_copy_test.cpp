#include <QProcess>
#include <QUuid>
#include <gtest/gtest.h>

TEST(SingleCopy, SecondCopyRaisesTheFirstAndEnds)
{
    const QString name = "vordana-test-" + QUuid::createUuid().toString(QUuid::Id128);
    QProcess first;
    first.start(SINGLE_COPY_PROBE, {name});
    ASSERT_TRUE(first.waitForReadyRead(10000));
    EXPECT_EQ(first.readLine().trimmed(), "first");

    QProcess second;
    second.start(SINGLE_COPY_PROBE, {name});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(second.readAll().trimmed(), "second");

    ASSERT_TRUE(first.waitForFinished(10000));
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_EQ(first.readAll().trimmed(), "raised");
}

TEST(SingleCopy, AStaleSocketFromACrashedCopyDoesNotBlockTheNextStart)
{
    const QString name = "vordana-test-" + QUuid::createUuid().toString(QUuid::Id128);
    QProcess crashed;
    crashed.start(SINGLE_COPY_PROBE, {name});
    ASSERT_TRUE(crashed.waitForReadyRead(10000));
    crashed.kill();
    crashed.waitForFinished();

    QProcess next;
    next.start(SINGLE_COPY_PROBE, {name});
    ASSERT_TRUE(next.waitForReadyRead(10000));
    EXPECT_EQ(next.readLine().trimmed(), "first");
    next.kill();
    next.waitForFinished();
}
