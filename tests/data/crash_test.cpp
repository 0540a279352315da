// Kills a process that is posting records at random moments and checks that
// every record it saw posted survived, intact, in a sound file or in the
// server's table.
#include "data/aliases.h"
#include "data/table.h"
#include "data/tablelocation.h"
#include "support/teststores.h"
#include "support/testsupport.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <gtest/gtest.h>

#include <csignal>
#include <iostream>
#include <sqlite3.h>

using namespace vordana::data;

namespace {

QString integrityCheck(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
    QString result = sqlite3_step(st) == SQLITE_ROW
                         ? QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)))
                         : QStringLiteral("no answer");
    sqlite3_finalize(st);
    sqlite3_close(db);
    return result;
}

// The seed of the random moments: VORDANA_CRASH_SEED=N repeats the moments
// of an earlier run, otherwise each run draws a fresh one.
quint32 timingSeed()
{
    const QString given = qEnvironmentVariable("VORDANA_CRASH_SEED");
    if (given.isEmpty())
        return QRandomGenerator::system()->generate();
    bool ok = false;
    const quint32 seed = given.toUInt(&ok);
    if (!ok)
        ADD_FAILURE() << "VORDANA_CRASH_SEED is not a number from 0 to 4294967295: " << given.toStdString();
    return seed;
}

// Runs the writer six times, killing it at random moments; batchSize 0
// posts each record on its own.
void killWriterAndCheck(vordana::test::Store store, int batchSize)
{
    // Printed at the start and with every failure, so a failing run can be
    // repeated with the same moments.
    const quint32 seed = timingSeed();
    const std::string repeat = "random moments from seed " + std::to_string(seed) +
                               "; VORDANA_CRASH_SEED=" + std::to_string(seed) + " repeats them";
    std::cerr << repeat << std::endl;
    SCOPED_TRACE(repeat);
    QRandomGenerator random(seed);
    vordana::test::TempDir dir;
    vordana::test::useStore(store, dir.path());
    Aliases::instance().save(); // for the writer
    const QString path = dir.file("7.db");
    // What the writer reported as done: a number is printed only once its
    // record, and for every tenth record its extra edit, was posted. A
    // record that was posted while its edit was killed is never edited
    // later, so the edit is checked only for reported numbers.
    QSet<int> done;
    int reported = 0;
    for (int round = 0; round < 6; ++round) {
        QProcess writer;
        QStringList arguments{path};
        if (batchSize > 0)
            arguments << QString::number(batchSize);
        writer.start(QStringLiteral(TABLE_WRITER), arguments);
        ASSERT_TRUE(writer.waitForStarted());
        // Let it post for a random while, then kill it without warning.
        const int ms = 100 + random.bounded(400);
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms)
            writer.waitForReadyRead(10);
        ::kill(pid_t(writer.processId()), SIGKILL);
        writer.waitForFinished();
        for (const QByteArray &line : writer.readAllStandardOutput().split('\n'))
            if (line.startsWith("posted ")) {
                done.insert(line.mid(7).toInt());
                reported = qMax(reported, line.mid(7).toInt());
            }

        // A writer killed while it was still making the table leaves none:
        // making it is one rename of a file or one transaction on the
        // server, and nothing was reported yet.
        if (!tableExists(QString(), path)) {
            ASSERT_EQ(reported, 0) << "round " << round;
            continue;
        }
        if (store == vordana::test::Store::Files) {
            ASSERT_EQ(integrityCheck(path), "ok");
        }
        Table t;
        t.setTableName(path);
        t.open();
        ASSERT_GE(t.recordCount(), reported) << "round " << round;
        if (batchSize > 0) { // a batch is in the file whole or not at all
            ASSERT_EQ(t.recordCount() % batchSize, 0) << "round " << round;
        }
        int n = 0;
        for (t.first(); !t.eof(); t.next()) {
            ++n;
            ASSERT_EQ(t.asString("Word"), QStringLiteral("word%1").arg(n));
            ASSERT_EQ(t.asFloat("Lesson_Number"), n);
            ASSERT_EQ(t.asString("Last_Response"), QString(30, QLatin1Char('a' + n % 26)));
            if (n % 10 == 0 && done.contains(n)) {
                ASSERT_EQ(t.asFloat("Repeat_Flag"), n);
            }
        }
    }
    EXPECT_GT(reported, 0) << "the writer never reported a post";
}

class CrashSafety : public ::testing::TestWithParam<vordana::test::Store> {};

TEST_P(CrashSafety, EveryReportedPostSurvivesSigkill)
{
    killWriterAndCheck(GetParam(), 0);
}

TEST_P(CrashSafety, ABatchKilledMidWaySurvivesWholeOrNotAtAll)
{
    killWriterAndCheck(GetParam(), 25);
}

INSTANTIATE_TEST_SUITE_P(Stores, CrashSafety, vordana::test::bothStores(), vordana::test::storeName);

} // namespace
