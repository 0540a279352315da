#include "submissionarchive.h"

#include "base/error.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <zip.h>

namespace vordana::update {

QString submissionName(quint32 number, const QString &packageFileName)
{
    const QFileInfo package(packageFileName);
    return QString::number(number) + package.completeBaseName() + QStringLiteral(".zip");
}

quint32 drawSubmissionNumber()
{
    return QRandomGenerator::system()->bounded(quint32(99999999));
}

void addToArchive(const QString &archive, const QString &file)
{
    const auto fail = [&](const QString &why) {
        return Error(QStringLiteral("%1 could not be added to %2: %3").arg(file, archive, why));
    };
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(archive).constData(), 0, &error);
    if (!zip) {
        zip_error_t e;
        zip_error_init_with_code(&e, error);
        const QString why = QString::fromUtf8(zip_error_strerror(&e));
        zip_error_fini(&e);
        throw fail(why);
    }
    zip_source_t *source = zip_source_file(zip, QFile::encodeName(file).constData(), 0, -1);
    const QByteArray name = QFileInfo(file).fileName().toUtf8();
    const zip_int64_t index =
        source ? zip_file_add(zip, name.constData(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0 || zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 9) < 0) {
        const QString why = QString::fromUtf8(zip_strerror(zip));
        if (source && index < 0)
            zip_source_free(source);
        zip_discard(zip);
        throw fail(why);
    }
    if (zip_close(zip) < 0) {
        const QString why = QString::fromUtf8(zip_strerror(zip));
        zip_discard(zip);
        throw fail(why);
    }
}

} // namespace vordana::update
