#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace vordana::test {

// A Python server script from tests/net run on 127.0.0.1 for one test: it
// prints the port it listens on, and is killed when this object goes.
class LoopbackServer {
public:
    LoopbackServer(const QString &script, const QStringList &arguments = {});
    ~LoopbackServer();
    int port() const { return port_; }

private:
    QProcess process_;
    int port_ = 0;
};

} // namespace vordana::test
