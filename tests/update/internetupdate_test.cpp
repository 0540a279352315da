/*
 * Drives the update window against a local VendorServer. Checking downloads a version file: the
 * offered version on its second line, the program on its third, then signed lines. Installing
 * downloads the program, which must match the signed announcement, then starts it and emits
 * endApplication. The running version is 2001.1 and the server's default files offer 2002.1.
 * pressAndWait returns only after downloadEnded, so assertions see a finished check or install.
 * The cases cover equal and unreadable versions, short and oversized version files, replayed,
 * edited or downgraded announcements, mismatched programs, a missing program and an unreachable
 * host.
 */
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
const QString unverifiedAnnouncement = QStringLiteral(
    "The update announced on the Vordana web site cannot be verified as coming from Vordana, so it is not offered. "
    "Vordana goes on as before; try the update again later.");
const QString programNotFound = QStringLiteral(
    "The version information was found, but the update program could not be downloaded. Check your Internet "
    "connection and click Install to try again.");

// Returns an empty array when the file cannot be opened.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class InternetUpdateTest : public ::testing::Test {
protected:
    // The window is built after host and programDir in member order. Its settings lambda reads
    // vendor at call time, so the fields set in the body are still used.
    InternetUpdateTest()
        : server(temp.path()), programDir(temp.file(QStringLiteral("program"))),
          window(host, [this] { return vendor; }, programDir)
    {
        QDir().mkpath(programDir);
        vendor.domain = QStringLiteral("127.0.0.1");
        vendor.webServer = server.webServer();
        vendor.updatePublicKey = server.publicKey();
        // The window treats 2001.1 as the running version, against which every offered version is
        // compared.
        window.setCurrentVersion(QStringLiteral("2001.1"));
    }

    // Presses a button and waits until its download has ended.
    void pressAndWait(const char *button)
    {
        // The spy exists before the click, so a download that ends during the click is still
        // counted.
        QSignalSpy ended(&window.service(), &InternetUpdate::downloadEnded);
        window.findChild<QPushButton *>(QString::fromLatin1(button))->click();
        // A download that never ends fails here after 20 s instead of hanging.
        ASSERT_TRUE(ended.wait(20000)) << button;
    }
    QString label(const char *name) const { return window.findChild<QLabel *>(QString::fromLatin1(name))->text(); }
    bool installEnabled() const { return window.findChild<QPushButton *>(QStringLiteral("installButton"))->isEnabled(); }
    QString notes() const { return window.findChild<QPlainTextEdit *>(QStringLiteral("notesBox"))->toPlainText(); }
    QString marker() const { return QDir(programDir).filePath(QStringLiteral("vdnpatch-ran.txt")); }
    // Polls up to 100 × 50 ms = 5 s for the update program to write its marker file.
    bool markerAppears()
    {
        for (int i = 0; i < 100 && !QFile::exists(marker()); ++i)
            QTest::qWait(50);
        return QFile::exists(marker());
    }
    // Serves a version file announcing version on line 2 and programLine on
    // line 3, with a note and then the signed lines.
    void serveVersionFile(const QString &version, const QString &programLine, const QStringList &signedLines)
    {
        // The lines are joined with CRLF: heading, version, program line, "Notes", then the signed
        // lines.
        server.write(QStringLiteral("vdnversion.inf"),
                     (QStringList{QStringLiteral("Vordana news"), version, programLine, QStringLiteral("Notes")} +
                      signedLines)
                         .join(QStringLiteral("\r\n"))
                         .toUtf8());
    }
    // Serves program as vdnpatch.bin, announced as version.
    void serveUpdate(const QString &version, const QByteArray &program)
    {
        server.write(QStringLiteral("vdnpatch.bin"), program);
        // The announcement signs the trimmed version with the program name and bytes. The version
        // line itself is served untrimmed, so the label can show it as served.
        serveVersionFile(version, QStringLiteral("vdnpatch.exe"),
                         server.announcement(version.trimmed(), QStringLiteral("vdnpatch.exe"), program));
    }
    QString program() const { return QDir(programDir).filePath(QStringLiteral("vdnpatch.exe")); }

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
    // The first check uses the server's default files, which offer 2002.1 with release notes.
    pressAndWait("checkButton");
    EXPECT_EQ(messages.texts(), QStringList{newer});
    EXPECT_EQ(messages.shown().value(0).icon, Messages::Icon::Information);
    EXPECT_EQ(label("onlineVersionLabel"), "2002.1");
    EXPECT_EQ(label("currentVersionLabel"), "2001.1");
    EXPECT_EQ(notes(), "Vordana 2002.1 is available\nRelease notes:\n- new lessons in the catalogue");
    ASSERT_TRUE(installEnabled());

    // The spy is attached before Install so the single endApplication is counted.
    QSignalSpy ending(&window, &InternetUpdateWindow::endApplication);
    pressAndWait("installButton");
    EXPECT_EQ(ending.count(), 1);
    EXPECT_TRUE(markerAppears()) << "the verified update program ran";
    EXPECT_EQ(messages.texts(), QStringList{newer});
}

TEST_F(InternetUpdateTest, AnEqualOrUnreadableVersionCountsAsCurrent)
{
    // The spaced version equals 2001.1 once trimmed, and "2001.1a" cannot be read as a version.
    // Both count as current, and the label shows the line as served, spaces included.
    for (const QString &version : {QStringLiteral("2001.1"), QStringLiteral("  2001.1  "), QStringLiteral("2001.1a")}) {
        messages.clear();
        serveUpdate(version, "#!/bin/sh\n");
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
    // This file has no program line. The label and the enabled Install from the first check must
    // both remain unchanged.
    server.write(QStringLiteral("vdnversion.inf"), "Heading\r\n2003.1\r\n");
    pressAndWait("checkButton");
    EXPECT_EQ(messages.texts(), QStringList{notFound});
    EXPECT_EQ(label("onlineVersionLabel"), "2002.1");
    EXPECT_TRUE(installEnabled());
}

// The announcement is one signed statement of version, program, size and
// SHA-256: an older program announced again as newer, an announcement
// changed after signing or naming another program, and a signed version
// not newer than the running one offer no update, even right after a
// check that offered one.
TEST_F(InternetUpdateTest, AReplayedOrDowngradedAnnouncementOffersNoUpdate)
{
    // A script that writes the marker file if it ever runs.
    const QByteArray older = "#!/bin/sh\necho older > \"$(dirname \"$0\")/vdnpatch-ran.txt\"\n";
    const QByteArray offered = bytesOf(server.content(QStringLiteral("vdnversion.inf")));
    const QByteArray offeredProgram = bytesOf(server.content(QStringLiteral("vdnpatch.bin")));
    const QStringList olderSigned = server.announcement(QStringLiteral("2000.9"), QStringLiteral("vdnpatch.exe"), older);
    const QStringList newerSigned =
        server.announcement(QStringLiteral("2099.9"), QStringLiteral("vdnpatch.exe"), offeredProgram);
    QStringList edited = newerSigned;
    // Changing "size=" to "size=1" alters the first signed line after it was signed.
    edited[0].replace(QStringLiteral("size="), QStringLiteral("size=1"));
    const QString elsewhere = QStringLiteral("http://%1/other.bin").arg(server.webServer());
    struct Case {
        const char *what;
        QString version;
        QString programLine;
        QStringList signedLines;
        QByteArray served;
        QString says;
    } cases[] = {
        {"an older signed program announced as 2099.9", QStringLiteral("2099.9"), QStringLiteral("vdnpatch.exe"),
         olderSigned, older, unverifiedAnnouncement},
        {"only the program's bytes signed", QStringLiteral("2099.9"), QStringLiteral("vdnpatch.exe"),
         {olderSigned.last()}, older, unverifiedAnnouncement},
        {"no signed lines", QStringLiteral("2099.9"), QStringLiteral("vdnpatch.exe"), {}, older,
         unverifiedAnnouncement},
        {"an announcement changed after signing", QStringLiteral("2099.9"), QStringLiteral("vdnpatch.exe"), edited,
         offeredProgram, unverifiedAnnouncement},
        {"the signed program fetched from elsewhere", QStringLiteral("2099.9"), elsewhere, newerSigned,
         offeredProgram, unverifiedAnnouncement},
        {"a signed older version", QStringLiteral("2000.9"), QStringLiteral("vdnpatch.exe"), olderSigned, older,
         current},
        {"a signed version equal to the running one", QStringLiteral("2001.1"), QStringLiteral("vdnpatch.exe"),
         server.announcement(QStringLiteral("2001.1"), QStringLiteral("vdnpatch.exe"), older), older, current},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the server's original files, so the first check offers the update
        // and enables Install.
        server.write(QStringLiteral("vdnversion.inf"), offered);
        server.write(QStringLiteral("vdnpatch.bin"), offeredProgram);
        pressAndWait("checkButton");
        ASSERT_TRUE(installEnabled());

        messages.clear();
        server.write(QStringLiteral("vdnpatch.bin"), c.served);
        server.write(QStringLiteral("other.bin"), c.served);
        serveVersionFile(c.version, c.programLine, c.signedLines);
        pressAndWait("checkButton");
        EXPECT_EQ(messages.texts(), QStringList{c.says});
        EXPECT_FALSE(installEnabled());
        // installUpdate is called directly, past the disabled button. It must start no download
        // and leave no program file.
        window.installUpdate();
        EXPECT_FALSE(window.service().download().Busy());
        EXPECT_FALSE(QFile::exists(program()));
    }
    // After all cases, a short wait gives any program that did start time to write the marker.
    QTest::qWait(300);
    EXPECT_FALSE(QFile::exists(marker()));
}

// The program that arrives must be the one announced, byte for byte.
TEST_F(InternetUpdateTest, AProgramOtherThanTheAnnouncedOneIsNeitherKeptNorStarted)
{
    const QByteArray announced = "#!/bin/sh\necho ran > \"$(dirname \"$0\")/vdnpatch-ran.txt\"\n";
    QByteArray sameSize = announced;
    // Changes the second-to-last byte and keeps the size. The other two cases are one line longer
    // and the first 20 bytes.
    sameSize[sameSize.size() - 2] = 'X';
    for (const QByteArray &served : {sameSize, announced + "# one line more\n", announced.left(20)}) {
        messages.clear();
        serveUpdate(QStringLiteral("2002.5"), announced);
        pressAndWait("checkButton");
        ASSERT_TRUE(installEnabled());
        server.write(QStringLiteral("vdnpatch.bin"), served);
        QSignalSpy ending(&window, &InternetUpdateWindow::endApplication);
        pressAndWait("installButton");
        // The first message is the check's "newer"; the second is the install's outcome. A longer
        // program gives programNotFound, and an equal or shorter one gives unverified.
        EXPECT_EQ(messages.texts().value(1), served.size() > announced.size() ? programNotFound : unverified);
        EXPECT_EQ(messages.texts().size(), 2);
        EXPECT_EQ(ending.count(), 0);
        EXPECT_FALSE(QFile::exists(program()));
    }
    QTest::qWait(300);
    EXPECT_FALSE(QFile::exists(marker()));
}

TEST_F(InternetUpdateTest, AMissingUpdateProgramIsNotFound)
{
    // The version file is left in place, so the check still offers the update and only the program
    // download fails.
    QFile::remove(server.content(QStringLiteral("vdnpatch.bin")));
    pressAndWait("checkButton");
    messages.clear();
    QSignalSpy ending(&window, &InternetUpdateWindow::endApplication);
    pressAndWait("installButton");
    EXPECT_EQ(messages.texts(), QStringList{programNotFound});
    EXPECT_EQ(ending.count(), 0);
}

// A version file is small: one past its cap is not read at all.
TEST_F(InternetUpdateTest, AnOversizedVersionFileIsNotRead)
{
    const QByteArray offered = bytesOf(server.content(QStringLiteral("vdnversion.inf")));
    // 200000 bytes are appended to push the file past its cap. No copy of the version file may be
    // saved.
    server.write(QStringLiteral("vdnversion.inf"), offered + QByteArray(200000, 'n'));
    pressAndWait("checkButton");
    EXPECT_EQ(messages.texts(), QStringList{notFound});
    EXPECT_FALSE(installEnabled());
    EXPECT_FALSE(QFile::exists(window.service().versionFilePath()));
}

TEST(InternetUpdateHost, AHostThatDoesNotAnswerIsReportedAndNothingIsFetched)
{
    test::TempDir temp;
    test::ScriptedMessages messages;
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    // The port is free again once closed, so the connection to it is refused.
    closed.close(); // nothing listens there now
    VendorSettings vendor;
    vendor.domain = QStringLiteral("127.0.0.1");
    vendor.webServer = QStringLiteral("127.0.0.1:%1").arg(port);
    VendorHost host(net::EchoWay::TcpConnect);
    InternetUpdateWindow window(host, [&] { return vendor; }, temp.path());
    window.checkForUpdate();
    // A single error message is shown, with a tab and a line break inside it, and no download is
    // left running.
    EXPECT_EQ(messages.texts(), QStringList{"Error! Unable to connect to the 127.0.0.1 web site.\t\n"
                                            "Check your Internet connection and try again."});
    EXPECT_FALSE(window.service().download().Busy());
}

} // namespace
