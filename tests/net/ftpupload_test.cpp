#include "data/table.h"
#include "loopbackserver.h"
#include "net/curlapi.h"
#include "net/ftplogin.h"
#include "net/ftpupload.h"
#include "support/qstringprinter.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <gtest/gtest.h>

using namespace vordana;
using namespace vordana::net;

namespace {

const QString user = QStringLiteral("vordana");
const QString password = QStringLiteral("lantern-Q7x"); // must never show anywhere

// Every text the program could show or log during a test: state texts,
// error messages, the server's answer and anything sent to Qt's log.
QStringList seen;

void logToSeen(QtMsgType, const QMessageLogContext &, const QString &text)
{
    seen << text;
}

void watch(FtpUpload &ftp)
{
    QObject::connect(&ftp, &FtpUpload::OnStateChange, [&ftp](QObject *, ConnectionState state) {
        seen << StatusText(state, ftp.HostName());
    });
}

// Runs a call that may raise; returns the raised text, or empty.
template<typename F>
QString raised(F call)
{
    try {
        call();
    } catch (const Error &e) {
        seen << e.text();
        return e.text();
    }
    return {};
}

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class Ftp : public ::testing::Test {
protected:
    void SetUp() override
    {
        seen.clear();
        previousHandler = qInstallMessageHandler(logToSeen);
        ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("incoming")));
    }
    void TearDown() override
    {
        qInstallMessageHandler(previousHandler);
        for (const QString &text : seen)
            EXPECT_FALSE(text.contains(password)) << text.toStdString();
    }

    // A component set up the way the lesson submission sets it up.
    void configure(FtpUpload &ftp, quint16 port)
    {
        ftp.SetHostName(QStringLiteral("127.0.0.1"));
        ftp.SetPort(port);
        ftp.SetUserName(user);
        ftp.SetPassword(password);
        ftp.SetPassive(true);
        ftp.SetSilentExceptions(false);
        watch(ftp);
    }

    QtMessageHandler previousHandler = nullptr;
    test::TempDir home;
    test::TempDir local;
    test::LoopbackServer server{QStringLiteral("ftpserver.py"), {home.path(), user, password}};
};

struct ConnectCase {
    const char *name;
    enum Peer { Ftp, Refusing, Silent } peer;
    const char *host;
    const char *password; // empty: the right one
    int connectTimeout;
    const char *message; // %1 = host; empty: connects
};

void PrintTo(const ConnectCase &c, std::ostream *os)
{
    *os << c.name;
}

class FtpConnect : public Ftp, public ::testing::WithParamInterface<ConnectCase> {};

// A failed connection raises the message for the user (naming the host and
// never the password) and leaves no connection.
TEST_P(FtpConnect, ConnectsOrSaysWhy)
{
    const ConnectCase &c = GetParam();
    QTcpServer refusing;
    refusing.listen(QHostAddress::LocalHost);
    const quint16 refusedPort = refusing.serverPort();
    refusing.close();
    test::LoopbackServer silent(QStringLiteral("httpserver.py"));

    FtpUpload ftp;
    configure(ftp, c.peer == ConnectCase::Ftp ? server.port()
                   : c.peer == ConnectCase::Refusing ? refusedPort
                                                     : silent.port());
    ftp.SetHostName(QString::fromUtf8(c.host));
    if (*c.password)
        ftp.SetPassword(QString::fromUtf8(c.password));
    ftp.SetConnectTimeout(c.connectTimeout);
    bool connected = false;
    const QString message = raised([&] { connected = ftp.Connect(); });
    seen << ftp.LastResponse();
    EXPECT_EQ(message, QString::fromUtf8(c.message).arg(ftp.HostName()));
    EXPECT_EQ(connected, !*c.message);
    EXPECT_EQ(ftp.State(), *c.message ? ConnectionState::NoConnection : ConnectionState::Connected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FtpConnect,
    ::testing::Values(
        ConnectCase{"RightLogin", ConnectCase::Ftp, "127.0.0.1", "", 300000, ""},
        ConnectCase{"WrongPassword", ConnectCase::Ftp, "127.0.0.1", "lantern", 300000,
                    "%1 refused the password of the FTP user 'vordana'. Ask the person who looks after Vordana to "
                    "check the FTP password in the settings."},
        ConnectCase{"Refused", ConnectCase::Refusing, "127.0.0.1", "", 300000, "Unable to connect to %1"},
        ConnectCase{"ServerNeverGreets", ConnectCase::Silent, "127.0.0.1", "", 1000,
                    "Connection to %1 timed out"},
        ConnectCase{"UnresolvableName", ConnectCase::Ftp,
                    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.invalid", "", 300000,
                    "Unable to resolve host name '%1'"}),
    [](const auto &info) { return std::string(info.param.name); });

// Gives the test libcurl's handle, to read libcurl's own texts.
class OpenFtp : public FtpUpload {
public:
    using InternetConnection::curl;
    using InternetConnection::handle;
};

// libcurl's error text and the URLs it is given never hold the password,
// for a refused login as for a refused upload.
TEST_F(Ftp, LibcurlTextsAndUrlsHoldNoPassword)
{
    writeFile(local.file(QStringLiteral("a.vdz")), "x");
    for (const QString &tried : {QStringLiteral("wrong-pw-3"), password}) {
        OpenFtp ftp;
        configure(ftp, server.port());
        ftp.SetSilentExceptions(true);
        ftp.SetPassword(tried);
        char error[CURL_ERROR_SIZE] = {};
        QObject::connect(&ftp, &FtpUpload::OnLogin,
                         [&] { ftp.curl().easy_setopt(ftp.handle(), CURLOPT_ERRORBUFFER, error); });
        QObject::connect(&ftp, &FtpUpload::OnStateChange, [&](QObject *, ConnectionState state) {
            const char *url = nullptr;
            if (state == ConnectionState::Connecting
                && ftp.curl().easy_getinfo(ftp.handle(), CURLINFO_EFFECTIVE_URL, &url) == CURLE_OK && url)
                seen << QString::fromUtf8(url);
        });
        if (ftp.Connect()) {
            EXPECT_FALSE(ftp.UploadFileTo(local.file(QStringLiteral("a.vdz")), QStringLiteral("nothere/a.vdz")));
            const char *url = nullptr;
            ftp.curl().easy_getinfo(ftp.handle(), CURLINFO_EFFECTIVE_URL, &url);
            seen << QString::fromUtf8(url);
        }
        seen << QString::fromUtf8(error);
        EXPECT_NE(QString::fromUtf8(error), QString());
        for (const QString &text : std::as_const(seen))
            EXPECT_FALSE(text.contains(tried) || text.contains(QLatin1Char('@'))) << text.toStdString();
    }
}

TEST_F(Ftp, SilentFailuresOnlyReturnFalse)
{
    FtpUpload ftp;
    configure(ftp, server.port());
    ftp.SetSilentExceptions(true);
    EXPECT_FALSE(ftp.UploadFile(QStringLiteral("lesson.vdz")));
    ftp.SetPassword(QStringLiteral("wrong"));
    EXPECT_FALSE(ftp.Connect());
    EXPECT_EQ(ftp.State(), ConnectionState::NoConnection);
    ftp.SetPassword(password);
    ASSERT_TRUE(ftp.Connect());
    EXPECT_FALSE(ftp.UploadFile(QStringLiteral("missing.vdz")));
    ftp.SetRemoteDir(QStringLiteral("nothere"));
    EXPECT_TRUE(ftp.Connect());
}

TEST_F(Ftp, UploadIsByteIdenticalWithProgressAndStates)
{
    QByteArray bytes;
    for (int i = 0; i < 300000; ++i)
        bytes += char(i * 7);
    writeFile(local.file(QStringLiteral("vdn17.vdz")), bytes);
    FtpUpload ftp;
    configure(ftp, server.port());
    QList<ConnectionState> states;
    QObject::connect(&ftp, &FtpUpload::OnStateChange, [&](QObject *, ConnectionState s) { states << s; });
    QList<FtpProgress> progress;
    QObject::connect(&ftp, &FtpUpload::OnTransferProgress,
                     [&](QObject *, const FtpProgress &info) { progress << info; });
    int disconnected = 0;
    QObject::connect(&ftp, &FtpUpload::OnDisconnected, [&] { ++disconnected; });

    ASSERT_TRUE(ftp.Connect());
    EXPECT_TRUE(ftp.UploadFile(local.file(QStringLiteral("vdn17.vdz"))));
    ftp.Disconnect();

    EXPECT_EQ(contents(home.file(QStringLiteral("vdn17.vdz"))), bytes);
    EXPECT_EQ(states, (QList<ConnectionState>{ConnectionState::Resolving, ConnectionState::Resolved,
                                            ConnectionState::Connecting, ConnectionState::Connected,
                                            ConnectionState::Disconnecting, ConnectionState::NoConnection}));
    EXPECT_EQ(disconnected, 1);
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.last().BytesTransferred, bytes.size());
    EXPECT_EQ(progress.last().FileSize, bytes.size());
    EXPECT_EQ(progress.last().FileName, QStringLiteral("vdn17.vdz"));
    EXPECT_EQ(ftp.CurFileSize(), bytes.size());
}

TEST_F(Ftp, NamesFollowTheRemoteDirectoryAndLocalDirRules)
{
    writeFile(local.file(QStringLiteral("full.vdz")), "by its path");
    writeFile(local.file(QStringLiteral("bare.vdz")), "from LocalDir");
    FtpUpload ftp;
    configure(ftp, server.port());
    ftp.SetLocalDir(QStringLiteral("/nonexistent"));
    ASSERT_TRUE(ftp.Connect());
    // A name with a directory part goes under its bare name; LocalDir is not used.
    EXPECT_TRUE(ftp.UploadFile(local.file(QStringLiteral("full.vdz"))));
    EXPECT_EQ(contents(home.file(QStringLiteral("full.vdz"))), "by its path");
    EXPECT_EQ(ftp.RemoteDir(), QStringLiteral("/"));

    ftp.SetRemoteDir(QStringLiteral("incoming/"));
    EXPECT_EQ(ftp.RemoteDir(), QStringLiteral("/incoming"));
    ftp.SetLocalDir(local.path());
    EXPECT_TRUE(ftp.UploadFile(QStringLiteral("bare.vdz")));
    EXPECT_EQ(contents(home.file(QStringLiteral("incoming/bare.vdz"))), "from LocalDir");

    EXPECT_EQ(raised([&] { ftp.SetRemoteDir(QStringLiteral("nothere")); }),
              QStringLiteral("Couldn't change to directory nothere"));
    EXPECT_EQ(ftp.RemoteDir(), QStringLiteral("/incoming"));
}

TEST_F(Ftp, ARemoteDirectorySetBeforeConnectingIsEnteredOnConnect)
{
    writeFile(local.file(QStringLiteral("a.vdz")), "x");
    FtpUpload ftp;
    configure(ftp, server.port());
    ftp.SetRemoteDir(QStringLiteral("incoming/"));
    EXPECT_EQ(ftp.RemoteDir(), QStringLiteral("incoming/"));
    int changes = 0;
    QObject::connect(&ftp, &FtpUpload::OnDirectoryChange, [&] { ++changes; });
    ASSERT_TRUE(ftp.Connect());
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(ftp.UploadFile(local.file(QStringLiteral("a.vdz"))));
    EXPECT_EQ(contents(home.file(QStringLiteral("incoming/a.vdz"))), "x");
}

TEST_F(Ftp, UploadFailuresSayWhatFailed)
{
    FtpUpload ftp;
    configure(ftp, server.port());
    const QString local1 = local.file(QStringLiteral("a.vdz"));
    EXPECT_EQ(raised([&] { ftp.UploadFileTo(local1, QStringLiteral("a.vdz")); }), QStringLiteral("Not connected!"));
    ASSERT_TRUE(ftp.Connect());
    EXPECT_EQ(raised([&] { ftp.UploadFileTo(local1, QStringLiteral("a.vdz")); }),
              QStringLiteral("Error putting %1 to a.vdz: local file not found").arg(local1));
    writeFile(local1, "x");
    EXPECT_EQ(raised([&] { ftp.UploadFileTo(local1, QStringLiteral("nothere/a.vdz")); }),
              QStringLiteral("Error putting %1 to nothere/a.vdz").arg(local1));
    EXPECT_EQ(raised([&] { ftp.SetFileSystemType(FtpFileSystem::ftUnknown); }),
              QStringLiteral("Cannot change file system type when connected"));
}

TEST_F(Ftp, AnEmptyFileReportsItsWholeSizeOnce)
{
    writeFile(local.file(QStringLiteral("empty.vdz")), "");
    FtpUpload ftp;
    configure(ftp, server.port());
    QList<FtpProgress> progress;
    QObject::connect(&ftp, &FtpUpload::OnTransferProgress,
                     [&](QObject *, const FtpProgress &info) { progress << info; });
    ASSERT_TRUE(ftp.Connect());
    EXPECT_TRUE(ftp.UploadFile(local.file(QStringLiteral("empty.vdz"))));
    ASSERT_EQ(progress.size(), 1);
    EXPECT_EQ(progress[0].BytesTransferred, 0);
    EXPECT_TRUE(QFile::exists(home.file(QStringLiteral("empty.vdz"))));
}

TEST_F(Ftp, ConnectingAgainWhileConnectedChangesNothing)
{
    FtpUpload ftp;
    configure(ftp, server.port());
    ASSERT_TRUE(ftp.Connect());
    int changes = 0;
    QObject::connect(&ftp, &FtpUpload::OnStateChange, [&] { ++changes; });
    EXPECT_TRUE(ftp.Connect());
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(ftp.LastResponse().isEmpty());
}

TEST_F(Ftp, TheLoginCanBeChangedWhenConnecting)
{
    FtpUpload ftp;
    configure(ftp, server.port());
    ftp.SetPassword(QStringLiteral("not it"));
    QObject::connect(&ftp, &FtpUpload::OnLogin, [](QObject *, QString &, QString &pw) { pw = password; });
    EXPECT_TRUE(ftp.Connect());
}

// A server that offers TLS gets the login and the file over TLS (this one
// refuses both without it), when its certificate is trusted; an untrusted
// one is refused before the login is sent.
TEST_F(Ftp, TlsIsUsedWhenTheServerOffersItAndItsCertificateIsTrusted)
{
    test::TempDir keys;
    const test::TestCertificate certificate = test::makeCertificate(keys.path());
    test::LoopbackServer tls{QStringLiteral("ftpserver.py"),
                             {home.path(), user, password, QStringLiteral("--tls"), certificate.certificate,
                              certificate.key}};
    writeFile(local.file(QStringLiteral("4711vdnExport.zip")), "the lessons");
    {
        FtpUpload ftp;
        configure(ftp, quint16(tls.port()));
        ftp.SetTrustedCertificates(certificate.certificate);
        ASSERT_TRUE(ftp.Connect());
        EXPECT_TRUE(ftp.UploadFile(local.file(QStringLiteral("4711vdnExport.zip"))));
        EXPECT_EQ(contents(home.file(QStringLiteral("4711vdnExport.zip"))), "the lessons");
    }
    FtpUpload untrusted;
    configure(untrusted, quint16(tls.port()));
    EXPECT_EQ(raised([&] { untrusted.Connect(); }),
              QStringLiteral("127.0.0.1 could not prove who it is: its certificate is not trusted. Nothing was sent."));
    EXPECT_EQ(untrusted.State(), ConnectionState::NoConnection);
}

TEST(FtpSettings, DefaultsAndTheZeroTimeout)
{
    FtpUpload ftp;
    EXPECT_EQ(ftp.Port(), 21);
    EXPECT_EQ(ftp.ConnectRetries(), 3);
    EXPECT_TRUE(ftp.SilentExceptions());
    EXPECT_FALSE(ftp.Passive());
    EXPECT_EQ(ftp.TransferType(), FtpTransferType::ttBinary);
    EXPECT_EQ(ftp.FileSystemType(), FtpFileSystem::ftUnix);
    EXPECT_EQ(ftp.ConnectTimeout(), 300000);
    ftp.SetConnectTimeout(5000);
    EXPECT_EQ(ftp.ConnectTimeout(), 5000);
    ftp.SetConnectTimeout(0);
    EXPECT_EQ(ftp.ConnectTimeout(), 300000);
    EXPECT_EQ(ftp.StateText(), QStringLiteral("No connection"));
}

TEST(FtpSettings, TheLoginComesFromTheInstallationsSettingsAlone)
{
    test::TempDir root;
    test::makeInstallationTables(root.path());
    data::Table config;
    config.setTableName(QDir(root.path()).filePath(QStringLiteral("config.DB")));
    config.open();
    FtpLogin login = ftpLogin(config);
    EXPECT_EQ(login.userName, QString());
    EXPECT_EQ(login.password, QString());
    config.edit();
    config.setString(QStringLiteral("FTP_User"), QStringLiteral("school12"));
    config.setString(QStringLiteral("FTP_Password"), QStringLiteral("s3cret"));
    config.post();
    login = ftpLogin(config);
    EXPECT_EQ(login.userName, QStringLiteral("school12"));
    EXPECT_EQ(login.password, QStringLiteral("s3cret"));
}

} // namespace
