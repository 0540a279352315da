/*
 * Tests the single-copy guard across real processes: the probe program at SINGLE_COPY_PROBE is
 * started through QProcess, and its first line of output tells whether it became the first copy.
 * Each test but the socket one builds a fresh UUID name, so different or earlier runs cannot find
 * each other's guard. A later copy is started only after the first has printed, since before that
 * both could race to be first.
 */
#include "shell/singlecopy.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QUuid>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

TEST(SingleCopy, SecondCopyRaisesTheFirstAndHearsWhichWindowCameToTheFront)
{
    const QString name = "vordana-test-" + QUuid::createUuid().toString(QUuid::Id128);
    QProcess first;
    // The title passed here is what the first copy answers with once it is raised.
    first.start(SINGLE_COPY_PROBE, {name, "Please Login"});
    // Waiting for "first" ensures the guard is already held when the second copy starts.
    ASSERT_TRUE(first.waitForReadyRead(10000));
    EXPECT_EQ(first.readLine().trimmed(), "first");

    QProcess second;
    second.start(SINGLE_COPY_PROBE, {name});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(second.readAll().trimmed(), "second Please Login");

    // The probe quits with 0 only after being raised; left alone, it would end with code 3 after
    // twenty seconds, past this wait.
    ASSERT_TRUE(first.waitForFinished(10000));
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_EQ(first.readAll().trimmed(), "raised");
}

// Until the first copy answers (it is still making its windows), a later
// copy learns only that it runs.
TEST(SingleCopy, ACopyNotYetAnsweringIsStillFoundRunning)
{
    const QString name = "vordana-test-" + QUuid::createUuid().toString(QUuid::Id128);
    // The guard in this process never calls answerWith, so the probe gets no title and its output
    // trims to just "second".
    vordana::shell::SingleCopyGuard first(name);
    ASSERT_TRUE(first.isFirstCopy());

    QProcess second;
    second.start(SINGLE_COPY_PROBE, {name});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(second.readAll().trimmed(), "second");
}

TEST(SingleCopy, TheNameIsTheInstallationsFolderAndTheUser)
{
    using vordana::shell::SingleCopyGuard;
    vordana::test::TempDir tmp;
    ASSERT_TRUE(QDir(tmp.path()).mkpath("school/x"));
    ASSERT_TRUE(QDir(tmp.path()).mkpath("trial"));
    ASSERT_TRUE(QFile::link(tmp.file("school"), tmp.file("linked")));
    const QString school = SingleCopyGuard::nameForInstallation(tmp.file("school"));
    // Because the user id is part of the name, each user gets a separate name.
    EXPECT_TRUE(school.contains(QString::number(::getuid()))) << school.toStdString();
    // Paths that reach the same folder by a trailing slash, a .. step or a symbolic link must give
    // the same name, while another folder or a subfolder must not.
    const struct {
        const char *what;
        QString root;
        bool same;
    } cases[] = {
        {"a trailing slash", tmp.file("school/"), true},
        {"a detour through a subfolder", tmp.file("school/x/.."), true},
        {"a link to the folder", tmp.file("linked"), true},
        {"another installation", tmp.file("trial"), false},
        {"a folder inside it", tmp.file("school/x"), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SingleCopyGuard::nameForInstallation(c.root) == school, c.same) << c.what;
    // Deep folders still give a name that fits a socket address.
    const QString deep = tmp.file(QString(200, QLatin1Char('d')) + "/" + QString(200, QLatin1Char('e')));
    EXPECT_LE(SingleCopyGuard::nameForInstallation(deep).size(), 60);
}

TEST(SingleCopy, AStaleSocketFromACrashedCopyDoesNotBlockTheNextStart)
{
    const QString name = "vordana-test-" + QUuid::createUuid().toString(QUuid::Id128);
    QProcess crashed;
    crashed.start(SINGLE_COPY_PROBE, {name});
    ASSERT_TRUE(crashed.waitForReadyRead(10000));
    // kill ends the probe without any cleanup, leaving its socket file behind for the next start.
    crashed.kill();
    crashed.waitForFinished();

    QProcess next;
    next.start(SINGLE_COPY_PROBE, {name});
    ASSERT_TRUE(next.waitForReadyRead(10000));
    EXPECT_EQ(next.readLine().trimmed(), "first");
    next.kill();
    next.waitForFinished();
}

TEST(SingleCopy, TheSocketIsForThisUserAloneAndGoesWithTheFirstCopy)
{
    vordana::test::TempDir tmp;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Setting TMPDIR puts the socket into the empty temporary folder, where it appears under the
    // bare name.
    env.insert("TMPDIR", tmp.path());
    const QString name = "vordana-test";
    const auto entries = [&tmp] {
        return QDir(tmp.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    };

    QProcess first;
    first.setProcessEnvironment(env);
    first.start(SINGLE_COPY_PROBE, {name});
    ASSERT_TRUE(first.waitForReadyRead(10000));
    struct stat socket {};
    // lstat examines the entry itself rather than following it, so a link in its place would fail
    // S_ISSOCK.
    ASSERT_EQ(::lstat(QFile::encodeName(tmp.file(name)).constData(), &socket), 0);
    EXPECT_TRUE(S_ISSOCK(socket.st_mode));
    EXPECT_EQ(socket.st_mode & 0777, 0700u);
    EXPECT_EQ(socket.st_uid, ::getuid());
    EXPECT_EQ(entries(), QStringList{name}); // nothing left over from making it

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(SINGLE_COPY_PROBE, {name});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.readAll().trimmed(), "second");
    // Once raised by the second copy, the first quits with 0, and its socket file must then be
    // gone.
    ASSERT_TRUE(first.waitForFinished(10000));
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_TRUE(entries().isEmpty());
}
