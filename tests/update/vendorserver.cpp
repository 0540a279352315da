/*
 * Runs the helper vendor server and its signing tool under python3 as child processes for the
 * tests. The constructor makes a signing key with the tool, then starts the server with port 0 for
 * HTTP and FTP. It parses the READY line the server prints to learn the chosen ports, public key
 * and submissions folder; if that line never comes, httpPort_ stays 0 and running() is false.
 * content, write and announcement work on the served folder and the same key file, and the
 * destructor stops the server.
 */
#include "vendorserver.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace vordana::test {
namespace {

const QString python = QStringLiteral("/usr/bin/python3");
const QString tools = QStringLiteral(VENDOR_SERVER_DIR);

QString run(const QStringList &arguments)
{
    QProcess p;
    p.start(python, arguments);
    // Each run is capped at 30 seconds; a non-zero exit is reported with the tool's error output,
    // and the trimmed standard output is returned.
    p.waitForFinished(30000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

} // namespace

VendorServer::VendorServer(const QString &workDir) : workDir_(workDir)
{
    keyFile_ = QDir(workDir).filePath(QStringLiteral("vendor.key"));
    // The tool writes the key file and prints its public key, which must equal the one the server
    // reports below.
    const QString keyLine = run({tools + QStringLiteral("/vendorsign.py"), QStringLiteral("keygen"), keyFile_});
    content_ = QDir(workDir).filePath(QStringLiteral("content"));
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    // Port 0 lets the system pick free ports, which the server then names in its READY line.
    process_.start(python, {tools + QStringLiteral("/vendor_server.py"), QStringLiteral("--http-port"),
                            QStringLiteral("0"), QStringLiteral("--ftp-port"), QStringLiteral("0"),
                            QStringLiteral("--quiet"), QStringLiteral("--content"), content_,
                            QStringLiteral("--signing-key"), keyFile_});
    QByteArray out;
    // Reads until the first full line arrives or 30 seconds pass with no output, so a server that
    // never starts cannot hang the test.
    while (!out.contains('\n') && process_.waitForReadyRead(30000))
        out += process_.readAllStandardOutput();
    static const QRegularExpression ready(QStringLiteral(
        "READY http=(\\d+) ftp=(\\d+) public-key=([0-9a-f]{64}) content=(\\S+) submissions=(\\S+)"));
    const QRegularExpressionMatch m = ready.match(QString::fromUtf8(out));
    if (!m.hasMatch()) {
        ADD_FAILURE() << "The vendor server did not start: " << out.toStdString()
                      << process_.readAllStandardError().toStdString();
        return;
    }
    httpPort_ = quint16(m.captured(1).toUInt());
    ftpPort_ = quint16(m.captured(2).toUInt());
    publicKey_ = m.captured(3);
    submissions_ = m.captured(5);
    EXPECT_EQ(QStringLiteral("Public key: ") + publicKey_, keyLine);
}

VendorServer::~VendorServer()
{
    // Asks the process to end, and kills it only if it is still running after five seconds.
    if (process_.state() != QProcess::NotRunning) {
        process_.terminate();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
}

QString VendorServer::webServer() const
{
    return QStringLiteral("127.0.0.1:%1").arg(httpPort_);
}

QString VendorServer::content(const QString &relative) const
{
    return relative.isEmpty() ? content_ : QDir(content_).filePath(relative);
}

void VendorServer::write(const QString &relative, const QByteArray &bytes) const
{
    QFile f(content(relative));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QStringList VendorServer::announcement(const QString &version, const QString &programName,
                                       const QByteArray &program) const
{
    // The tool signs a file, so the bytes go to one scratch file in the work folder, overwritten
    // on each call; each output line becomes one list entry.
    const QString file = QDir(workDir_).filePath(QStringLiteral("to-sign.bin"));
    QFile f(file);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(program);
    f.close();
    return run({tools + QStringLiteral("/vendorsign.py"), QStringLiteral("announce"), keyFile_, version, programName,
                file})
        .split(QLatin1Char('\n'));
}

} // namespace vordana::test
