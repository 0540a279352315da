/*
 * Writes a picture through QImageWriter, which picks the format from the path's suffix and reports
 * its own reason on failure.
 */
#include "imagefile.h"

#include "base/error.h"

#include <QImageWriter>

namespace vordana::install {

void saveImage(const QImage &image, const QString &path)
{
    QImageWriter writer(path);
    writer.setQuality(90);
    if (!writer.write(image))
        throw Error(QStringLiteral("Cannot write the picture %1: %2").arg(path, writer.errorString()));
}

} // namespace vordana::install
