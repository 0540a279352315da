#include "singlecopy.h"

#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace vordana::shell {

SingleCopyGuard::SingleCopyGuard(const QString &name, QObject *parent) : QObject(parent), name_(name) {}

QString SingleCopyGuard::nameForExecutable(const QString &executablePath)
{
    return QStringLiteral("%1-%2").arg(QFileInfo(executablePath).fileName()).arg(getuid());
}

bool SingleCopyGuard::isFirstCopy()
{
    // A socket file can outlive a crashed copy, and listening would succeed
    // over it: ask for a running copy first.
    QLocalSocket probe;
    probe.connectToServer(name_);
    if (probe.waitForConnected(1000)) {
        probe.write("raise\n");
        probe.waitForBytesWritten(1000);
        probe.disconnectFromServer();
        return false;
    }
    QLocalServer::removeServer(name_);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name_))
        return true; // no guard possible; run anyway
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *peer = server_->nextPendingConnection()) {
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                if (peer->readAll().startsWith("raise"))
                    emit raiseRequested();
            });
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        }
    });
    return true;
}

} // namespace vordana::shell
