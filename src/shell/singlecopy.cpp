#include "singlecopy.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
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

// Asks a copy listening at path to come to the front and returns the title
// of the window it brought there; nothing when no copy of this user answers
// there.
std::optional<QString> askRunningCopyToRaise(const QByteArray &path)
{
    sockaddr_un address;
    if (!toAddress(path, address))
        return std::nullopt;
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket == -1)
        return std::nullopt;
    // A copy too busy to accept holds this start up for a second at most, and
    // one still making its windows for a few seconds.
    const timeval sendLimit{1, 0};
    const timeval answerLimit{3, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &sendLimit, sizeof sendLimit);
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &answerLimit, sizeof answerLimit);
    if (::connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 ||
        !peerIsThisUser(socket)) {
        ::close(socket);
        return std::nullopt;
    }
    ::send(socket, raiseRequest, sizeof raiseRequest - 1, MSG_NOSIGNAL);
    QByteArray answer;
    char buffer[256];
    while (!answer.contains('\n') && answer.size() < 1024) {
        const ssize_t got = ::recv(socket, buffer, sizeof buffer, 0);
        if (got > 0)
            answer.append(buffer, got);
        else if (got == 0 || errno != EINTR)
            break;
    }
    ::close(socket);
    return QString::fromUtf8(answer.left(answer.indexOf('\n')));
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

QString SingleCopyGuard::nameForInstallation(const QString &root)
{
    // The folder's own path, whichever way it was reached; hashed, since a
    // socket's address is short.
    const QFileInfo folder(root);
    const QString path = folder.exists() ? folder.canonicalFilePath() : QDir::cleanPath(folder.absoluteFilePath());
    const QByteArray hash = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    return QStringLiteral("vordana-%1-%2").arg(getuid()).arg(QString::fromLatin1(hash));
}

bool SingleCopyGuard::isFirstCopy()
{
    const QByteArray path = QFile::encodeName(QDir::cleanPath(QDir::tempPath()) + QLatin1Char('/') + name_);
    // A socket file can outlive a crashed copy, and listening would succeed
    // over it: ask for a running copy first.
    if (const std::optional<QString> raised = askRunningCopyToRaise(path)) {
        raisedWindow_ = *raised;
        return false;
    }
    const int listener = listenPrivately(path);
    if (listener == -1)
        return true; // no guard possible; run anyway
    listeningAt_ = path;
    // Later copies wait in the listening queue until this copy answers.
    listener_ = new OwnedSocket(listener, QSocketNotifier::Read, this);
    listener_->setEnabled(false);
    connect(listener_, &QSocketNotifier::activated, this, [this, listener] { acceptCallers(listener); });
    return true;
}

void SingleCopyGuard::answerWith(std::function<QString()> raise)
{
    raise_ = std::move(raise);
    if (listener_)
        listener_->setEnabled(true);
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

// A caller sends its request and waits for the title of the window raised.
void SingleCopyGuard::readCaller(QSocketNotifier *caller)
{
    char buffer[64];
    const ssize_t got = ::recv(int(caller->socket()), buffer, sizeof buffer, 0);
    if (got == -1 && (errno == EAGAIN || errno == EINTR))
        return;
    if (got > 0 && QByteArray::fromRawData(buffer, got).startsWith("raise")) {
        QString title = raise_();
        const QByteArray answer = title.replace(QLatin1Char('\n'), QLatin1Char(' ')).toUtf8() + '\n';
        ::send(int(caller->socket()), answer.constData(), size_t(answer.size()), MSG_NOSIGNAL);
    }
    caller->setEnabled(false);
    caller->deleteLater();
}

QString alreadyRunningNotice(const QString &root, const QString &raisedWindow)
{
    const QString title = raisedWindow.trimmed();
    if (title.isEmpty())
        return QStringLiteral("Vordana is already running from %1 and is still starting; its window will come up "
                              "there.")
            .arg(root);
    return QStringLiteral("Vordana is already running from %1: its window \"%2\" has been brought to the front.")
        .arg(root, title);
}

} // namespace vordana::shell
