#pragma once

#include <QString>

namespace vordana::install {

// Saves the pictures of the four speaking characters into the directory
// images: merlin2.bmp, genie2.bmp, peedy2.bmp and robby2.bmp.
void saveCharacterPictures(const QString &imagesDir);

} // namespace vordana::install
