#include "singlecopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace vordana::shell {
namespace {

constexpr char raiseRequest[] = "raise\n";

// A socket notifier that owns its socket and closes it when it goes.
class OwnedSocket : public QSocketNotifier {
public:
    using QSocketNotifier::QSocketNotifier;
    ~OwnedSocket() override
    {
        setEnabled(false);
        ::close(int(socket()));
    }
};

// False when the path is too long for a Unix-domain address.
bool toAddress(const QByteArray &path, sockaddr_un &address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

bool peerIsThisUser(int socket)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

// Asks a copy listening at path to come to the front; false when no copy
// of this user answers there.
bool askRunningCopyToRaise(const QByteArray &path)
{
    sockaddr_un address;
    if (!toAddress(path, address))
        return false;
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket == -1)
        return false;
    // A copy too busy to accept holds this start up for a second at most.
    const timeval limit{1, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    const bool answered =
        ::connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0 && peerIsThisUser(socket);
    if (answered)
        ::send(socket, raiseRequest, sizeof raiseRequest - 1, MSG_NOSIGNAL);
    ::close(socket);
    return answered;
}

// Listens at path on a socket only this user may use, or returns -1. The
// socket is made in a private directory beside path and then moved into
// place, so it is never open to others, and it replaces a stale socket left
// by a copy that was killed.
int listenPrivately(const QByteArray &path)
{
    QByteArray directory = path + ".XXXXXX";
    if (!::mkdtemp(directory.data()))
        return -1;
    const QByteArray staged = directory + "/s";
    sockaddr_un address;
    int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const bool listening = socket != -1 && toAddress(staged, address) &&
                           ::bind(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0 &&
                           ::chmod(staged.constData(), S_IRWXU) == 0 && ::listen(socket, SOMAXCONN) == 0 &&
                           ::rename(staged.constData(), path.constData()) == 0;
    if (!listening) {
        ::unlink(staged.constData());
        if (socket != -1)
            ::close(socket);
        socket = -1;
    }
    ::rmdir(directory.constData());
    return socket;
}

} // namespace

SingleCopyGuard::SingleCopyGuard(const QString &name, QObject *parent) : QObject(parent), name_(name) {}

SingleCopyGuard::~SingleCopyGuard()
{
    // The sockets themselves close with their notifiers, the children.
    if (!listeningAt_.isEmpty())
        ::unlink(listeningAt_.constData());
}

QString SingleCopyGuard::nameForExecutable(const QString &executablePath)
{
    return QStringLiteral("%1-%2").arg(QFileInfo(executablePath).fileName()).arg(getuid());
}

bool SingleCopyGuard::isFirstCopy()
{
    const QByteArray path = QFile::encodeName(QDir::cleanPath(QDir::tempPath()) + QLatin1Char('/') + name_);
    // A socket file can outlive a crashed copy, and listening would succeed
    // over it: ask for a running copy first.
    if (askRunningCopyToRaise(path))
        return false;
    const int listener = listenPrivately(path);
    if (listener == -1)
        return true; // no guard possible; run anyway
    listeningAt_ = path;
    auto *watch = new OwnedSocket(listener, QSocketNotifier::Read, this);
    connect(watch, &QSocketNotifier::activated, this, [this, listener] { acceptCallers(listener); });
    return true;
}

void SingleCopyGuard::acceptCallers(int listener)
{
    for (;;) {
        const int caller = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (caller == -1) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return; // none waiting any more
        }
        if (!peerIsThisUser(caller)) {
            ::close(caller);
            continue;
        }
        auto *watch = new OwnedSocket(caller, QSocketNotifier::Read, this);
        connect(watch, &QSocketNotifier::activated, this, [this, watch] { readCaller(watch); });
    }
}

// A caller sends its request and hangs up.
void SingleCopyGuard::readCaller(QSocketNotifier *caller)
{
    char buffer[64];
    const ssize_t got = ::recv(int(caller->socket()), buffer, sizeof buffer, 0);
    if (got > 0) {
        if (QByteArray::fromRawData(buffer, got).startsWith("raise"))
            emit raiseRequested();
        return;
    }
    if (got == -1 && (errno == EAGAIN || errno == EINTR))
        return;
    caller->setEnabled(false);
    caller->deleteLater();
}

} // namespace vordana::shell
