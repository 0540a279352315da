/*
 * Copies one file with POSIX calls into a hidden temporary beside the destination, then renames it
 * into place; it also holds small size and path helpers. The Fd guard closes each descriptor on
 * every early return, and fail also unlinks the temporary.
 */
#include "fileutils.h"

#include "base/error.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vordana::files {
namespace {

constexpr int bufferSize = 4096;

// Closes a descriptor when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { close(); }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }
    void close()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

bool writeAll(int fd, const char *data, ssize_t size)
{
    // Retries after a signal interrupts the write and continues after a partial write. A write of
    // zero bytes counts as failure, so the loop cannot spin.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

// Root may write any file, so a write-protected destination is recognised
// by its permission bits, the way the read-only attribute protects a file.
bool writeProtected(const struct stat &st)
{
    return S_ISDIR(st.st_mode) || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

CopyResult CopyOneFile(const QString &source, const QString &destination)
{
    const QByteArray src = QFile::encodeName(source);
    const QByteArray dst = QFile::encodeName(destination);

    struct stat srcStat {};
    // stat follows links, so a link to a regular file is accepted as a source, while a folder or
    // device is not.
    if (::stat(src.constData(), &srcStat) != 0 || !S_ISREG(srcStat.st_mode))
        return CopyResult::SourceNotOpened;
    Fd in(::open(src.constData(), O_RDONLY | O_CLOEXEC));
    if (!in.ok())
        return CopyResult::SourceNotOpened;

    struct stat dstStat {};
    // lstat looks at the destination itself, not at what a link there points to. A missing
    // destination passes this check.
    if (::lstat(dst.constData(), &dstStat) == 0 && writeProtected(dstStat))
        return CopyResult::DestinationNotCreated;
    const QFileInfo target(destination);
    // The temporary sits in the destination's folder, so the final rename stays on one file
    // system. For "/d/a.db" it is "/d/.a.db.part-XXXXXX", and mkostemp fills in the X's.
    QByteArray temp = QFile::encodeName(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                                        QStringLiteral(".part-XXXXXX"));
    Fd out(::mkostemp(temp.data(), O_CLOEXEC));
    if (!out.ok())
        return CopyResult::DestinationNotCreated;

    const auto fail = [&](CopyResult code) {
        out.close();
        ::unlink(temp.constData());
        return code;
    };

    char buffer[bufferSize];
    for (;;) {
        const ssize_t n = ::read(in.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail(CopyResult::ReadFailed);
        if (!writeAll(out.get(), buffer, n))
            return fail(CopyResult::WriteFailed);
        // A read shorter than the buffer ends the loop after its bytes are written. A read of 0
        // writes nothing and ends it too.
        if (n < bufferSize)
            break;
    }

    struct stat stamp {};
    // Times and mode are read from the open source descriptor rather than from the path.
    if (::fstat(in.get(), &stamp) != 0)
        return fail(CopyResult::TimeStampUnreadable);
    const struct timespec times[2] = {stamp.st_atim, stamp.st_mtim};
    // fsync runs before the rename, so the data is on disk before the destination's name points at
    // it.
    if (::futimens(out.get(), times) != 0 || ::fchmod(out.get(), stamp.st_mode & 07777) != 0 ||
        ::fsync(out.get()) != 0)
        return fail(CopyResult::WriteFailed);
    out.close();
    // rename replaces any existing destination in one step. When it fails, the temporary is
    // removed and the old file stays as it was.
    if (std::rename(temp.constData(), dst.constData()) != 0)
        return fail(CopyResult::DestinationNotCreated);
    return CopyResult::Copied;
}

qint64 FileSizeOf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Cannot open the file %1: %2").arg(path, f.errorString()));
    return f.size();
}

QString AddBackslash(const QString &path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

QString RemoveTrailingSeparator(const QString &path)
{
    if (path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))))
        return path.left(path.size() - 1);
    return path;
}

} // namespace vordana::files
