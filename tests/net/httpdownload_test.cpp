#include "loopbackserver.h"
#include "net/httpdownload.h"
#include "support/qstringprinter.h"
#include "support/testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vordana;
using namespace vordana::net;

namespace {

QByteArray pattern(int n)
{
    QByteArray block(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        block[i] = char(i);
    return block.repeated(n / 256 + 1).left(n);
}

// What one download reported.
struct Outcome {
    QList<qint64> progress; // Readed of every progress signal
    QList<qint64> totals;   // TotalSize of every progress signal
    int done = 0;
    int errors = 0;
    QString doneFile;
    qint64 doneSize = -1;
    bool offUiThread = false;
};

void record(HttpDownload &get, Outcome &out)
{
    QObject::connect(&get, &HttpDownload::OnProgress, [&out](QObject *, qint64 total, qint64 readed) {
        out.totals << total;
        out.progress << readed;
        out.offUiThread |= QThread::currentThread() != qApp->thread();
    });
    QObject::connect(&get, &HttpDownload::OnDoneFile, [&out](QObject *sender, const QString &file, qint64 size) {
        ++out.done;
        out.doneFile = file;
        out.doneSize = size;
        out.offUiThread |= QThread::currentThread() != qApp->thread() || !sender;
    });
    QObject::connect(&get, &HttpDownload::OnError, [&out](QObject *) {
        ++out.errors;
        out.offUiThread |= QThread::currentThread() != qApp->thread();
    });
}

// Runs events until the component is idle (at most 30 s).
void waitIdle(HttpDownload &get)
{
    QEventLoop loop;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (!get.Busy())
            loop.quit();
    });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    tick.start(5);
    loop.exec();
    ASSERT_FALSE(get.Busy()) << "the download did not end";
    QCoreApplication::processEvents();
}

QStringList filesIn(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden);
}

struct DownloadCase {
    const char *name;
    const char *path; // on the loopback server; %1 = port
    const char *target; // below the test's directory
    bool succeeds;
    int size; // bytes in the file on success
    int stallTimeout;
};

void PrintTo(const DownloadCase &c, std::ostream *os)
{
    *os << c.name;
}

class Download : public ::testing::TestWithParam<DownloadCase> {
protected:
    test::LoopbackServer server{QStringLiteral("httpserver.py")};
    test::TempDir dir;
};

// Every download either lands complete under the target name with the
// pattern the server sent, or fails with OnError and leaves no file at all.
TEST_P(Download, EndsInOneEventAndLeavesOnlyAWholeFile)
{
    const DownloadCase &c = GetParam();
    HttpDownload get;
    get.SetURL(QString::fromUtf8(c.path).arg(server.port()));
    get.SetFileName(dir.file(QString::fromUtf8(c.target)));
    get.SetStallTimeout(c.stallTimeout);
    get.SetMaxBytes(1 << 20);
    Outcome out;
    record(get, out);
    get.StartDownload();
    waitIdle(get);

    EXPECT_FALSE(out.offUiThread);
    EXPECT_EQ(out.done, c.succeeds ? 1 : 0);
    EXPECT_EQ(out.errors, c.succeeds ? 0 : 1);
    EXPECT_EQ(get.Result(), c.succeeds);
    if (c.succeeds) {
        EXPECT_EQ(filesIn(dir.path()), QStringList{QString::fromUtf8(c.target)});
        EXPECT_EQ(out.doneFile, get.FileName());
        EXPECT_EQ(out.doneSize, c.size);
        QFile file(get.FileName());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), pattern(c.size));
        if (c.size > 0) {
            ASSERT_FALSE(out.progress.isEmpty());
            EXPECT_EQ(out.progress.last(), c.size);
            qint64 before = 0;
            for (qint64 readed : out.progress) {
                EXPECT_GT(readed, before);
                EXPECT_LE(readed - before, 1025);
                before = readed;
            }
            for (qint64 total : out.totals)
                EXPECT_EQ(total, c.size);
        }
    } else {
        EXPECT_EQ(filesIn(dir.path()), QStringList());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Download,
    ::testing::Values(
        DownloadCase{"WithProgress", "http://127.0.0.1:%1/file/100000", "a.zip", true, 100000, 30000},
        DownloadCase{"SchemeInCapitals", "HTTP://127.0.0.1:%1/file/300", "a.zip", true, 300, 30000},
        DownloadCase{"WithoutScheme", "127.0.0.1:%1/file/300", "a.zip", true, 300, 30000},
        DownloadCase{"EmptyBody", "http://127.0.0.1:%1/file/0", "a.zip", true, 0, 30000},
        DownloadCase{"NoContentLength", "http://127.0.0.1:%1/nolength/3000", "a.zip", false, 0, 30000},
        DownloadCase{"ShortBody", "http://127.0.0.1:%1/short/5000", "a.zip", false, 0, 30000},
        DownloadCase{"NotFoundWithBody", "http://127.0.0.1:%1/missing.zip", "a.zip", false, 0, 30000},
        DownloadCase{"MissingTargetFolder", "http://127.0.0.1:%1/file/300", "nowhere/a.zip", false, 0, 30000},
        DownloadCase{"ServerNeverAnswers", "http://127.0.0.1:%1/stall", "a.zip", false, 0, 1000},
        DownloadCase{"SecureScheme", "https://127.0.0.1:%1/file/300", "a.zip", false, 0, 30000},
        DownloadCase{"NoPath", "http://127.0.0.1:%1", "a.zip", false, 0, 30000}),
    [](const auto &info) { return std::string(info.param.name); });

class HttpGet : public ::testing::Test {
protected:
    HttpGet() { get.SetMaxBytes(1 << 20); }
    test::LoopbackServer server{QStringLiteral("httpserver.py")};
    test::TempDir dir;
    HttpDownload get;
    QString url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server.port()).arg(path);
    }
};

// What the server received for a download with every setting given.
QString requestSeen(const QString &url, const QString &target, bool useCache, const QString &postQuery)
{
    HttpDownload get;
    get.SetMaxBytes(1 << 20);
    get.SetURL(url);
    get.SetFileName(target);
    get.SetAgent(QStringLiteral("Vordana test agent"));
    get.SetReferer(QStringLiteral("http://referrer.example/page"));
    get.SetUserName(QStringLiteral("pupil"));
    get.SetPassword(QStringLiteral("letmein"));
    get.SetUseCache(useCache);
    get.SetPostQuery(postQuery);
    get.StartDownload();
    waitIdle(get);
    QFile file(target);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST_F(HttpGet, TheRequestCarriesTheSettings)
{
    const QString get = requestSeen(url(QStringLiteral("/echo")), dir.file(QStringLiteral("get.txt")), false, {});
    EXPECT_TRUE(get.startsWith(QStringLiteral("GET /echo HTTP/1.0\n"))) << get.toStdString();
    EXPECT_TRUE(get.contains(QStringLiteral("User-Agent: Vordana test agent")));
    EXPECT_TRUE(get.contains(QStringLiteral("Referer: http://referrer.example/page")));
    EXPECT_TRUE(get.contains(QStringLiteral("Authorization: Basic cHVwaWw6bGV0bWVpbg==")));
    EXPECT_TRUE(get.contains(QStringLiteral("Pragma: no-cache")));

    const QString post = requestSeen(url(QStringLiteral("/echo")), dir.file(QStringLiteral("post.txt")), true,
                                     QStringLiteral("a=1&b=2"));
    EXPECT_TRUE(post.startsWith(QStringLiteral("POST /echo HTTP/1.0\n"))) << post.toStdString();
    EXPECT_FALSE(post.contains(QStringLiteral("Pragma")));
    EXPECT_TRUE(post.endsWith(QStringLiteral("a=1&b=2")));
}

TEST_F(HttpGet, ASecondStartWhileOneRunsIsIgnored)
{
    get.SetURL(url(QStringLiteral("/slow/20000")));
    get.SetFileName(dir.file(QStringLiteral("first.bin")));
    Outcome out;
    record(get, out);
    get.StartDownload();
    get.SetURL(url(QStringLiteral("/file/10")));
    get.SetFileName(dir.file(QStringLiteral("second.bin")));
    get.StartDownload();
    waitIdle(get);
    EXPECT_EQ(out.done, 1);
    EXPECT_EQ(out.errors, 0);
    EXPECT_EQ(out.doneFile, dir.file(QStringLiteral("first.bin")));
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("first.bin")});
}

TEST_F(HttpGet, CancelMidwayFailsAndLeavesNoFile)
{
    get.SetURL(url(QStringLiteral("/slow/200000")));
    get.SetFileName(dir.file(QStringLiteral("lesson.zip")));
    Outcome out;
    record(get, out);
    QObject::connect(&get, &HttpDownload::OnProgress, &get, [this](QObject *, qint64, qint64 readed) {
        if (readed >= 5000)
            get.CancelDownload();
    });
    get.StartDownload();
    waitIdle(get);
    EXPECT_EQ(out.done, 0);
    EXPECT_EQ(out.errors, 1);
    EXPECT_LT(out.progress.last(), 200000);
    EXPECT_EQ(filesIn(dir.path()), QStringList());
}

TEST_F(HttpGet, AFailedDownloadKeepsTheFileThatWasThere)
{
    const QString target = dir.file(QStringLiteral("netlessons.zip"));
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the old catalogue");
    old.close();
    get.SetURL(url(QStringLiteral("/short/5000")));
    get.SetFileName(target);
    get.StartDownload();
    waitIdle(get);
    ASSERT_FALSE(get.Result());
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("the old catalogue"));
    old.close();

    get.SetURL(url(QStringLiteral("/file/700")));
    get.StartDownload();
    waitIdle(get);
    ASSERT_TRUE(get.Result());
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), pattern(700));
}

TEST_F(HttpGet, DestroyingTheComponentCancelsWithoutEvents)
{
    Outcome out;
    {
        HttpDownload get;
        get.SetMaxBytes(1 << 20);
        get.SetURL(url(QStringLiteral("/slow/200000")));
        get.SetFileName(dir.file(QStringLiteral("update.bin")));
        record(get, out);
        get.StartDownload();
        QEventLoop loop;
        QTimer::singleShot(200, &loop, &QEventLoop::quit);
        loop.exec();
    }
    QEventLoop loop;
    QTimer::singleShot(200, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(out.done, 0);
    EXPECT_EQ(out.errors, 0);
    EXPECT_EQ(filesIn(dir.path()), QStringList());
}

TEST_F(HttpGet, WaitThreadReturnsWhenTheDownloadHasEnded)
{
    get.SetWaitThread(true);
    get.SetURL(url(QStringLiteral("/file/4000")));
    get.SetFileName(dir.file(QStringLiteral("vdnversion.inf")));
    Outcome out;
    record(get, out);
    get.StartDownload();
    EXPECT_FALSE(get.Busy());
    EXPECT_EQ(out.done, 1);
    EXPECT_GE(out.progress.size(), 4); // blocks of at most 1025 bytes
}

// A body may hold at most the bytes its caller chose: one that announces or
// sends more fails, and no more than the cap is ever written or reported.
TEST_F(HttpGet, ABodyPastItsCapFailsWithoutWritingPastIt)
{
    struct Case {
        const char *path;
        qint64 cap;
        bool succeeds;
    } cases[] = {
        {"/file/100000", 100000, true},
        {"/file/100001", 100000, false},
        {"/nolength/100001", 100000, false},
        {"/endless", 100000, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        get.SetURL(url(QString::fromLatin1(c.path)));
        get.SetFileName(dir.file(QStringLiteral("capped.bin")));
        get.SetMaxBytes(c.cap);
        get.SetBinaryData(QByteArray(c.path).startsWith("/file"));
        Outcome out;
        record(get, out);
        get.StartDownload();
        waitIdle(get);
        EXPECT_EQ(get.Result(), c.succeeds);
        if (!out.progress.isEmpty()) {
            EXPECT_LE(out.progress.last(), c.cap);
        }
        EXPECT_EQ(filesIn(dir.path()), c.succeeds ? QStringList{QStringLiteral("capped.bin")} : QStringList());
        get.disconnect();
        QFile::remove(dir.file(QStringLiteral("capped.bin")));
    }
}

// Bytes that keep coming, one at a time, do not hold a download open past
// its deadline.
TEST_F(HttpGet, ATrickleOutlastingTheDeadlineFails)
{
    get.SetURL(url(QStringLiteral("/trickle/1000")));
    get.SetFileName(dir.file(QStringLiteral("vdnversion.inf")));
    get.SetStallTimeout(2000);
    get.SetDeadline(1500);
    Outcome out;
    record(get, out);
    get.StartDownload();
    waitIdle(get);
    EXPECT_EQ(out.errors, 1);
    EXPECT_EQ(out.done, 0);
    EXPECT_EQ(filesIn(dir.path()), QStringList());
}

// https: a server whose certificate the trusted authorities vouch for is
// fetched from; one they do not know, or whose certificate names another
// host, is refused before anything is written.
class HttpsGet : public ::testing::Test {
protected:
    test::TempDir dir;
    test::TempDir keys;
    test::TestCertificate good = test::makeCertificate(keys.path());
    test::TestCertificate otherHost = test::makeCertificate(keys.path(), QStringLiteral("DNS:vendor.example"));
};

TEST_F(HttpsGet, OnlyATrustedCertificateForTheHostIsAccepted)
{
    struct Case {
        const char *what;
        bool serverHasOtherHostsCertificate;
        bool trustTheTestAuthority;
        bool succeeds;
    } cases[] = {
        {"trusted", false, true, true},
        {"unknown to the system's store", false, false, false},
        {"trusted but for another host", true, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const test::TestCertificate &served = c.serverHasOtherHostsCertificate ? otherHost : good;
        test::LoopbackServer server{QStringLiteral("httpserver.py"),
                                    {QStringLiteral("--tls"), served.certificate, served.key}};
        HttpDownload get;
        get.SetMaxBytes(1 << 20);
        get.SetURL(QStringLiteral("https://127.0.0.1:%1/file/3000").arg(server.port()));
        get.SetFileName(dir.file(QStringLiteral("netlessons.zip")));
        if (c.trustTheTestAuthority)
            get.SetTrustedCertificates(served.certificate);
        Outcome out;
        record(get, out);
        get.StartDownload();
        waitIdle(get);
        EXPECT_EQ(get.Result(), c.succeeds);
        EXPECT_EQ(filesIn(dir.path()), c.succeeds ? QStringList{QStringLiteral("netlessons.zip")} : QStringList());
        QFile file(get.FileName());
        if (c.succeeds && file.open(QIODevice::ReadOnly)) {
            EXPECT_EQ(file.readAll(), pattern(3000));
        }
        QFile::remove(get.FileName());
    }
}

} // namespace
