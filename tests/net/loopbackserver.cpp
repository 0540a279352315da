#include "loopbackserver.h"

#include <gtest/gtest.h>

namespace vordana::test {

LoopbackServer::LoopbackServer(const QString &script, const QStringList &arguments)
{
    // Debian's own interpreter sees Debian's Python packages (pyftpdlib).
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral("/usr/bin/python3"),
                   QStringList{QStringLiteral(VORDANA_NET_TEST_DIR "/") + script} + arguments);
    if (!process_.waitForStarted(10000) || !process_.waitForReadyRead(20000)) {
        ADD_FAILURE() << "the server " << script.toStdString() << " did not start";
        return;
    }
    port_ = process_.readLine().trimmed().toInt();
    EXPECT_GT(port_, 0) << script.toStdString();
}

LoopbackServer::~LoopbackServer()
{
    process_.kill();
    process_.waitForFinished(5000);
}

} // namespace vordana::test
