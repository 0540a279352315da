#include "foldersync.h"

#include "base/error.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace vordana::data {

void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int error = fd < 0 ? errno : 0;
    if (fd >= 0) {
        if (::fsync(fd) != 0)
            error = errno;
        ::close(fd);
    }
    // EINVAL: a file system that cannot sync a folder, and keeps its names
    // its own way; there is nothing more to do.
    if (error != 0 && error != EINVAL)
        throw Error(QStringLiteral("The folder %1 cannot be written to the disk (%2). Check that the disk is "
                                   "connected and writable, then try again.")
                        .arg(folder, QString::fromLocal8Bit(std::strerror(error))));
}

} // namespace vordana::data
