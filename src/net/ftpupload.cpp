/*
 * Uploads local files to an FTP server through one libcurl handle held by the base
 * InternetConnection. Every request goes through perform, which sets the handle's options and
 * blocks in easy_perform. FtpCallbacks feed libcurl the file, record the server's answers and keep
 * the event loop running. Because events are handled mid-request, busy_ refuses a nested Connect
 * and turns Disconnect into an abort. Connect must succeed before ChangeRemoteDir or UploadFileTo
 * contact the server.
 */
#include "ftpupload.h"

#include "curlapi.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace vordana::net {

namespace {

// Seconds a transfer or a server answer may stall before it fails.
constexpr long stallSeconds = 60;

} // namespace

// libcurl's callbacks for one component, passed as its data pointer.
struct FtpCallbacks {
    // Header callback: keeps the last non-empty answer line, and returning the full size lets
    // libcurl go on.
    static size_t response(char *data, size_t size, size_t count, void *self)
    {
        auto *ftp = static_cast<FtpUpload *>(self);
        const QString line = QString::fromUtf8(data, qsizetype(size * count)).trimmed();
        if (!line.isEmpty())
            ftp->lastLine_ = line;
        // FTP answers 331 when the user name is accepted and a password is needed, so a later
        // failure can be told apart from a rejected user.
        if (line.startsWith(QLatin1String("331")))
            ftp->userAccepted_ = true;
        return size * count;
    }

    static size_t readFile(char *data, size_t size, size_t count, void *self)
    {
        auto *ftp = static_cast<FtpUpload *>(self);
        // A read of 0 tells libcurl the file has ended; a read error aborts the upload.
        const qint64 read = ftp->source_->read(data, qint64(size * count));
        return read < 0 ? CURL_READFUNC_ABORT : size_t(read);
    }

    // During every request: report upload progress and keep the windows alive.
    static int transferInfo(void *self, curl_off_t, curl_off_t, curl_off_t, curl_off_t upNow)
    {
        auto *ftp = static_cast<FtpUpload *>(self);
        // Only an upload has source_ set, and only a changed byte count is reported.
        if (ftp->source_ && upNow != ftp->progress_.BytesTransferred)
            ftp->reportProgress(upNow);
        QCoreApplication::processEvents();
        // Nonzero makes libcurl stop; abort_ is set by Disconnect while a request runs.
        return ftp->abort_ ? 1 : 0;
    }
};

FtpUpload::FtpUpload(QObject *parent) : InternetConnection(parent)
{
    // The standard FTP control port, used until changed.
    SetPort(21);
}

FtpUpload::~FtpUpload()
{
    // Suppresses OnDisconnected, so a destroyed object sends no signal.
    destroying_ = true;
    Disconnect();
}

bool FtpUpload::Connect()
{
    if (State() == ConnectionState::Connected)
        return true;
    // A request is already running, and this call was reached from its event processing.
    if (busy_)
        return false;
    InternetConnection::Connect();
    QString user = UserName();
    QString password = this->password();
    // Handlers may rewrite user and password through the references; the results are stored back
    // before logging in.
    emit OnLogin(this, user, password);
    SetUserName(user);
    SetPassword(password);
    if (!handle()) {
        failConnection(CURLE_FAILED_INIT, false);
        return false;
    }
    userAccepted_ = false;
    lastLine_.clear();
    int code = CURLE_OK;
    bool connected = false;
    // At least one attempt even when ConnectRetries is 0 or less. Only CURLE_COULDNT_CONNECT is
    // retried. With 3 retries and a refusing host, attempts 0, 1 and 2 run, and any other error
    // stops at once.
    for (int attempt = 0; attempt < qMax(1, ConnectRetries()) && !connected; ++attempt) {
        setState(ConnectionState::Resolving);
        // An empty path with no body only logs in, so success means the login worked.
        connected = perform(QString(), false, &code);
        if (code != CURLE_COULDNT_CONNECT)
            break;
    }
    if (!connected) {
        closeHandle();
        // Passes whether the user name was accepted, alongside the libcurl code.
        failConnection(code, userAccepted_);
        return false;
    }
    setState(ConnectionState::Connected);
    lastResponse_ = lastLine_.isEmpty() ? QStringLiteral("No error description available") : lastLine_;
    // A directory set while not connected is applied now, and it may throw on failure.
    if (!remoteDir_.isEmpty())
        ChangeRemoteDir(remoteDir_);
    emit OnConnected(this);
    return true;
}

bool FtpUpload::Disconnect()
{
    if (busy_) {
        // The running request ends at its next progress callback. The caller gets false and must
        // call again to disconnect.
        abort_ = true;
        return false;
    }
    // Read before the base Disconnect changes the state.
    const bool wasConnected = State() != ConnectionState::NoConnection;
    InternetConnection::Disconnect();
    if (wasConnected && !destroying_)
        emit OnDisconnected(this);
    return true;
}

void FtpUpload::ChangeRemoteDir(const QString &dir)
{
    if (State() != ConnectionState::Connected) {
        // Not connected: the directory is only stored, and Connect changes to it later.
        remoteDir_ = dir;
        return;
    }
    QString path = dir;
    // Drops one trailing separator, then adds a slash so libcurl treats the path as a directory:
    // "pub/" becomes the URL path "pub/", and "pub" is stored.
    if (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))
        path.chop(1);
    if (perform(path + QLatin1Char('/'), false)) {
        remoteDir_ = path;
        emit OnDirectoryChange(this);
    } else if (!SilentExceptions() && fileSystemType_ != FtpFileSystem::ftUnknown) {
        throw ESimpleFTPError(QStringLiteral("Couldn't change to directory %1").arg(path));
    }
}

QString FtpUpload::ReadRemoteDir() const
{
    // A stored absolute path needs no server lookup.
    if (State() != ConnectionState::Connected || remoteDir_.startsWith(QLatin1Char('/')))
        return remoteDir_;
    const char *entry = nullptr;
    // libcurl's entry path is the directory the server put the login in.
    curl().easy_getinfo(handle(), CURLINFO_FTP_ENTRY_PATH, &entry);
    const QString login = entry ? QString::fromUtf8(entry) : QString();
    if (remoteDir_.isEmpty() || login.isEmpty())
        return remoteDir_.isEmpty() ? login : remoteDir_;
    // Entry "/srv" and stored "pub" give "/srv/pub".
    return login.endsWith(QLatin1Char('/')) ? login + remoteDir_ : login + QLatin1Char('/') + remoteDir_;
}

void FtpUpload::ChangeFileSystemType(FtpFileSystem type)
{
    if (State() == ConnectionState::Connected) {
        if (!SilentExceptions())
            throw ESimpleFTPError(QStringLiteral("Cannot change file system type when connected"));
        return;
    }
    fileSystemType_ = type;
}

bool FtpUpload::UploadFile(const QString &fileName)
{
    QString remoteDir = ReadRemoteDir();
    // With ftUnknown no slash is added, so the name is joined to the directory as given.
    if (!remoteDir.endsWith(QLatin1Char('/')) && fileSystemType_ != FtpFileSystem::ftUnknown)
        remoteDir += QLatin1Char('/');
    const bool hasDirectory = fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\'));
    if (hasDirectory) {
        // Keeps what follows the last slash or backslash: "C:\out\a.txt" goes up as "a.txt".
        const QString bare = fileName.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
        return UploadFileTo(fileName, remoteDir + bare);
    }
    QString local = localDir_;
    if (!local.isEmpty() && !local.endsWith(QLatin1Char('/')))
        local += QLatin1Char('/');
    return UploadFileTo(local + fileName, remoteDir + fileName);
}

bool FtpUpload::UploadFileTo(const QString &localFile, const QString &remoteFile)
{
    if (State() != ConnectionState::Connected) {
        if (!SilentExceptions())
            throw ESimpleFTPError(QStringLiteral("Not connected!"));
        return false;
    }
    QFile file(localFile);
    if (!file.open(QIODevice::ReadOnly)) {
        if (!SilentExceptions())
            throw ESimpleFTPError(
                QStringLiteral("Error putting %1 to %2: local file not found").arg(localFile, remoteFile));
        return false;
    }
    // A single file whose name and size are reported, starting at 0 bytes.
    progress_ = FtpProgress{0, file.size(), 1, 1, QFileInfo(localFile).fileName()};
    // Points at a local QFile, so it is cleared again before this function returns.
    source_ = &file;
    curl().easy_setopt(handle(), CURLOPT_READFUNCTION, &FtpCallbacks::readFile);
    curl().easy_setopt(handle(), CURLOPT_READDATA, this);
    curl().easy_setopt(handle(), CURLOPT_INFILESIZE_LARGE, curl_off_t(file.size()));
    const bool stored = perform(remoteFile, true);
    source_ = nullptr;
    // An empty file never changes the byte count inside libcurl, so success reports the final size
    // here. The same happens when the last callback missed the end.
    if (stored && (progress_.BytesTransferred != progress_.FileSize || progress_.FileSize == 0))
        reportProgress(progress_.FileSize);
    if (!stored && !SilentExceptions())
        throw ESimpleFTPError(QStringLiteral("Error putting %1 to %2").arg(localFile, remoteFile));
    return stored;
}

bool FtpUpload::perform(const QString &remotePath, bool upload, int *code)
{
    CURL *h = handle();
    const CurlApi &api = curl();
    const QByteArray url = remoteUrl(remotePath).toUtf8();
    const QByteArray user = UserName().toUtf8();
    const QByteArray password = this->password().toUtf8();
    api.easy_setopt(h, CURLOPT_URL, url.constData());
    api.easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
    // TLS for the login and the file whenever the server offers it.
    api.easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    // The login goes in options of its own, never into the URL, so no
    // libcurl text can ever carry the password.
    api.easy_setopt(h, CURLOPT_USERNAME, user.constData());
    api.easy_setopt(h, CURLOPT_PASSWORD, password.constData());
    // A null port means passive mode; "-" asks libcurl for active mode on its default address.
    api.easy_setopt(h, CURLOPT_FTPPORT, passive_ ? nullptr : "-");
    api.easy_setopt(h, CURLOPT_TRANSFERTEXT, transferType_ == FtpTransferType::ttAscii ? 1L : 0L);
    if (upload) {
        // Uploads send the body. Other requests set NOBODY, so they only log in and change
        // directory.
        api.easy_setopt(h, CURLOPT_NOBODY, 0L);
        api.easy_setopt(h, CURLOPT_UPLOAD, 1L);
    } else {
        api.easy_setopt(h, CURLOPT_UPLOAD, 0L);
        api.easy_setopt(h, CURLOPT_NOBODY, 1L);
    }
    api.easy_setopt(h, CURLOPT_HEADERFUNCTION, &FtpCallbacks::response);
    api.easy_setopt(h, CURLOPT_HEADERDATA, this);
    api.easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &FtpCallbacks::transferInfo);
    api.easy_setopt(h, CURLOPT_XFERINFODATA, this);
    api.easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    // Less than 1 byte per second for stallSeconds fails the transfer; the response time-out
    // bounds each server answer the same way.
    api.easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    api.easy_setopt(h, CURLOPT_LOW_SPEED_TIME, stallSeconds);
    api.easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, stallSeconds);
    // Guards this handle while easy_perform handles events. Clearing abort_ keeps an old abort
    // from ending this request.
    busy_ = true;
    abort_ = false;
    const CURLcode result = api.easy_perform(h);
    busy_ = false;
    if (code)
        *code = result;
    return result == CURLE_OK;
}

// The URL of a remote path: one that starts with a slash is absolute (the
// encoded slash makes libcurl change to the root first), any other is below
// the login's directory. Every name is percent-encoded, so no character of a
// path can reach the server as part of a command.
QString FtpUpload::remoteUrl(const QString &remotePath) const
{
    QStringList names;
    const QStringList parts = remotePath.split(QLatin1Char('/'));
    for (const QString &part : parts)
        names << QString::fromLatin1(QUrl::toPercentEncoding(part));
    QString path = names.join(QLatin1Char('/'));
    if (remotePath.startsWith(QLatin1Char('/')))
        path = QStringLiteral("%2F") + path.mid(1);
    // Dots and hyphens stay readable in the host; every other special character is encoded.
    const QString host = QString::fromLatin1(QUrl::toPercentEncoding(HostName(), ".-"));
    return QStringLiteral("ftp://%1:%2/%3").arg(host).arg(Port()).arg(path);
}

void FtpUpload::reportProgress(qint64 bytes)
{
    progress_.BytesTransferred = bytes;
    // Without a file name no progress is signalled.
    if (!progress_.FileName.isEmpty())
        emit OnTransferProgress(this, progress_);
}

} // namespace vordana::net
