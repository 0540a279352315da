#pragma once

#include <QImage>

namespace vordana::install {

// The picture shown while the program starts (images/splash.png).
QImage splashPicture();
// The picture of the About box (images/about.png).
QImage aboutPicture();

} // namespace vordana::install
