/*
 * Helpers for a lesson submission: the archive's name, a random number for it, and adding a file
 * to an existing ZIP through the dynamically loaded libzip. Each failure becomes an Error that
 * names the file, the archive and libzip's reason.
 */
#include "submissionarchive.h"

#include "base/error.h"
#include "files/zipapi.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace vordana::update {

// completeBaseName drops only the last suffix. Number 4711 with "a.b.pkg" gives "4711a.b.zip", and
// no leading zeros are added.
QString submissionName(quint32 number, const QString &packageFileName)
{
    const QFileInfo package(packageFileName);
    return QString::number(number) + package.completeBaseName() + QStringLiteral(".zip");
}

quint32 drawSubmissionNumber()
{
    // bounded excludes its bound, so the largest number is 99999998.
    return QRandomGenerator::system()->bounded(quint32(99999999));
}

void addToArchive(const QString &archive, const QString &file)
{
    const auto fail = [&](const QString &why) {
        return Error(QStringLiteral("%1 could not be added to %2: %3").arg(file, archive, why));
    };
    const files::ZipApi &lib = files::requireLibzip();
    int error = 0;
    // Flags 0 leave out ZIP_CREATE, so the archive must already exist.
    zip_t *zip = lib.open(QFile::encodeName(archive).constData(), 0, &error);
    if (!zip) {
        zip_error_t e;
        // Turns the numeric open error into libzip's message text.
        lib.error_init_with_code(&e, error);
        const QString why = QString::fromUtf8(lib.error_strerror(&e));
        lib.error_fini(&e);
        throw fail(why);
    }
    // Offset 0 with length -1 takes the whole file. libzip reads it when the archive is closed, so
    // the file must still be there at close.
    zip_source_t *source = lib.source_file(zip, QFile::encodeName(file).constData(), 0, -1);
    const QByteArray name = QFileInfo(file).fileName().toUtf8();
    const zip_int64_t index =
        source ? lib.file_add(zip, name.constData(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0 || lib.set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 9) < 0) {
        const QString why = QString::fromUtf8(lib.strerror(zip));
        // Once file_add has succeeded the archive owns the source, and discard frees it. Only a
        // source that was never added is freed here.
        if (source && index < 0)
            lib.source_free(source);
        lib.discard(zip);
        throw fail(why);
    }
    // Closing writes the archive; a failed write is discarded, leaving the archive on disk as it
    // was.
    if (lib.close(zip) < 0) {
        const QString why = QString::fromUtf8(lib.strerror(zip));
        lib.discard(zip);
        throw fail(why);
    }
}

} // namespace vordana::update
