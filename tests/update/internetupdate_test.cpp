#include "support/scriptedmessages.h"
#include "support/testsupport.h"
#include "update/internetupdatewindow.h"
#include "update/vendorhost.h"
#include "vendorserver.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <gtest/gtest.h>

using namespace vordana;
using namespace vordana::update;

namespace {

const QString newer = QStringLiteral("An updated Version is available. Click Install to proceed.");
const QString current = QStringLiteral("You have the most current version of Vordana. No update is necessary.");
const QString notFound = QStringLiteral("Version information not found.");
const QString unverified = QStringLiteral(
    "The update that was downloaded cannot be verified as coming from Vordana, so it has not been started. "
    "Vordana goes on as before; try the update again later.");

class InternetUpdateTest : public ::testing::Test {
protected:
    InternetUpdateTest()
        : server(temp.path()), programDir(temp.file(QStringLiteral("program"))),
          window(host, [this] { return vendor; }, programDir)
    {
        QDir().mkpath(programDir);
        vendor.domain = QStringLiteral("127.0.0.1");
        vendor.webServer = server.webServer();
        vendor.updatePublicKey = server.publicKey();
        window.setCurrentVersion(QStringLiteral("2001.1"));
    }

    // Presses a button and waits until its download has ended.
    void pressAndWait(const char *button)
    {
        QSignalSpy ended(&window.service(), &InternetUpdate::downloadEnded);
        window.findChild<QPushButton *>(QString::fromLatin1(button))->click();
        ASSERT_TRUE(ended.wait(20000)) << button;
    }
    QString label(const char *name) const { return window.findChild<QLabel *>(QString::fromLatin1(name))->text(); }
    bool installEnabled() const { return window.findChild<QPushButton *>(QStringLiteral("installButton"))->isEnabled(); }
    QString notes() const { return window.findChild<QPlainTextEdit *>(QStringLiteral("notesBox"))->toPlainText(); }
    QString marker() const { return QDir(programDir).filePath(QStringLiteral("vdnpatch-ran.txt")); }
    bool markerAppears()
    {
        for (int i = 0; i < 100 && !QFile::exists(marker()); ++i)
            QTest::qWait(50);
        return QFile::exists(marker());
    }
    void announce(const QString &version, const QString &signatureLine)
    {
        server.write(QStringLiteral("vdnversion.inf"),
                     (QStringLiteral("Vordana news\r\n") + version + QStringLiteral("\r\nvdnpatch.exe\r\nNotes\r\n") +
                      signatureLine + QStringLiteral("\r\n"))
                         .toUtf8());
    }

    test::TempDir temp;
    test::ScriptedMessages messages;
    test::VendorServer server;
    QString programDir;
    VendorSettings vendor;
    VendorHost host;
    InternetUpdateWindow window;
};

TEST_F(InternetUpdateTest, ANewerSignedUpdateIsAnnouncedInstalledStartedAndEndsTheProgram)
{
    ASSERT_TRUE(server.running());
    EXPECT_FALSE(installEnabled());
    pressAndWait("checkButton");
    EXPECT_EQ(messages.texts(), QStringList{newer});
    EXPECT_EQ(messages.shown().value(0).icon, Messages::Icon::Information);
    EXPECT_EQ(label("onlineVersionLabel"), "2002.1");
    EXPECT_EQ(label("currentVersionLabel"), "2001.1");
    EXPECT_EQ(notes(), "Vordana 2002.1 is available\nRelease notes:\n- new lessons in the catalogue");
    ASSERT_TRUE(installEnabled());

    QSignalSpy ending(&window, &InternetUpdateWindow::endApplication);
    pressAndWait("installButton");
    EXPECT_EQ(ending.count(), 1);
    EXPECT_TRUE(markerAppears()) << "the verified update program ran";
    EXPECT_EQ(messages.texts(), QStringList{newer});
}

TEST_F(InternetUpdateTest, AnEqualOrUnreadableVersionCountsAsCurrent)
{
    for (const QString &version : {QStringLiteral("2001.1"), QStringLiteral("  2001.1  "), QStringLiteral("2001.1a")}) {
        messages.clear();
        announce(version, QString());
        pressAndWait("checkButton");
        EXPECT_EQ(messages.texts(), QStringList{current}) << version.toStdString();
        EXPECT_EQ(label("onlineVersionLabel"), version);
        EXPECT_FALSE(installEnabled());
    }
}

TEST_F(InternetUpdateTest, AVersionFileOfTwoLinesChangesNothing)
{
    pressAndWait("checkButton");
    messages.clear();
    server.write(QStringLiteral("vdnversion.inf"), "Heading\r\n2003.1\r\n");
    pressAndWait("checkButton");
    EXPECT_EQ(messages.texts(), QStringList{notFound});
    EXPECT_EQ(label("onlineVersionLabel"), "2002.1");
    EXPECT_TRUE(installEnabled());
}

TEST_F(InternetUpdateTest, AnUpdateWithoutAValidSignatureIsNeitherKeptNorStarted)
{
    const QByteArray program = "#!/bin/sh\necho ran > \"$(dirname \"$0\")/vdnpatch-ran.txt\"\n";
    const QByteArray other = "#!/bin/sh\necho other > \"$(dirname \"$0\")/vdnpatch-ran.txt\"\n";
    struct Case {
        const char *what;
        QString signatureLine;
        QByteArray served;
    } cases[] = {
        {"no signature", QString(), program},
        {"signature of other bytes", server.signatureLine(other), program},
        {"garbled signature", QStringLiteral("Signature: ") + QString(128, QLatin1Char('0')), program},
    };
    for (const Case &c : cases) {
        messages.clear();
        server.write(QStringLiteral("vdnpatch.bin"), c.served);
        announce(QStringLiteral("2002.5"), c.signatureLine);
        pressAndWait("checkButton");
        ASSERT_TRUE(installEnabled()) << c.what;
        QSignalSpy ending(&window, &InternetUpdateWindow::endApplication);
        pressAndWait("installButton");
        EXPECT_EQ(messages.texts(), QStringList({newer, unverified})) << c.what;
        EXPECT_EQ(ending.count(), 0) << c.what;
        EXPECT_FALSE(QFile::exists(QDir(programDir).filePath(QStringLiteral("vdnpatch.exe")))) << c.what;
    }
    QTest::qWait(300);
    EXPECT_FALSE(QFile::exists(marker()));
}

TEST_F(InternetUpdateTest, AMissingUpdateProgramIsNotFound)
{
    QFile::remove(server.content(QStringLiteral("vdnpatch.bin")));
    pressAndWait("checkButton");
    messages.clear();
    QSignalSpy ending(&window, &InternetUpdateWindow::endApplication);
    pressAndWait("installButton");
    EXPECT_EQ(messages.texts(), QStringList{notFound});
    EXPECT_EQ(ending.count(), 0);
}

TEST(InternetUpdateHost, AHostThatDoesNotAnswerIsReportedAndNothingIsFetched)
{
    test::TempDir temp;
    test::ScriptedMessages messages;
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close(); // nothing listens there now
    VendorSettings vendor;
    vendor.domain = QStringLiteral("127.0.0.1");
    vendor.webServer = QStringLiteral("127.0.0.1:%1").arg(port);
    VendorHost host(net::EchoWay::TcpConnect);
    InternetUpdateWindow window(host, [&] { return vendor; }, temp.path());
    window.checkForUpdate();
    EXPECT_EQ(messages.texts(), QStringList{"Error! Unable to connect to the 127.0.0.1 web site.\t\n"
                                            "Check your Internet connection and try again."});
    EXPECT_FALSE(window.service().download().Busy());
}

} // namespace
