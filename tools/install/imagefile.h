#pragma once

#include <QImage>
#include <QString>

namespace vordana::install {

// Saves the picture in the format its file name ends with. Throws
// vordana::Error naming the file when it cannot be written.
void saveImage(const QImage &image, const QString &path);

} // namespace vordana::install
