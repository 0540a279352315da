/*
 * Starts a Python test server script with python3 and reads the port it listens on from its first
 * line of output. Also makes a self-signed certificate with the openssl tool, and kills the server
 * process on destruction. The constructor blocks until that first line arrives, and the destructor
 * kills the script without asking it to stop.
 */
#include "loopbackserver.h"

#include <gtest/gtest.h>

namespace vordana::test {

LoopbackServer::LoopbackServer(const QString &script, const QStringList &arguments)
{
    // Debian's own interpreter sees Debian's Python packages (pyftpdlib).
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The script path is joined to the compile-time VORDANA_NET_TEST_DIR, so the script name is
    // taken relative to that directory; stderr is forwarded so the script's own errors appear in
    // the test log.
    process_.start(QStringLiteral("/usr/bin/python3"),
                   QStringList{QStringLiteral(VORDANA_NET_TEST_DIR "/") + script} + arguments);
    // Waits up to 10 s for the process to start, then up to 20 s for its first output; on either
    // time-out port_ stays 0, and the test is marked failed but keeps running.
    if (!process_.waitForStarted(10000) || !process_.waitForReadyRead(20000)) {
        ADD_FAILURE() << "the server " << script.toStdString() << " did not start";
        return;
    }
    // Only the first line is read, and toInt gives 0 for anything that is not a number, which the
    // next check then reports.
    port_ = process_.readLine().trimmed().toInt();
    EXPECT_GT(port_, 0) << script.toStdString();
}

TestCertificate makeCertificate(const QString &dir, const QString &subjectAltName)
{
    // File names come from the hex hash of subjectAltName, so the same name in the same dir reuses
    // the same paths and overwrites earlier files.
    const QString name = QString::number(qHash(subjectAltName), 16);
    TestCertificate made{dir + QStringLiteral("/cert-") + name + QStringLiteral(".pem"),
                         dir + QStringLiteral("/key-") + name + QStringLiteral(".pem")};
    QProcess openssl;
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                   QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=Vordana test server"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=") + subjectAltName, QStringLiteral("-keyout"), made.key,
                   QStringLiteral("-out"), made.certificate});
    // A failed or overlong openssl run only marks the test failed; the paths are returned anyway,
    // though the files may not exist.
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
        ADD_FAILURE() << "openssl could not make a test certificate: " << openssl.readAll().toStdString();
    return made;
}

LoopbackServer::~LoopbackServer()
{
    // The process is killed outright, then waited on for up to 5 s so it has ended before the
    // QProcess is destroyed.
    process_.kill();
    process_.waitForFinished(5000);
}

} // namespace vordana::test
