/*
 * Draws a 128-pixel portrait of each of the four characters and saves it into the images
 * directory.
 */
#include "characterpictures.h"

#include "assistant/characterart.h"
#include "data/paths.h"
#include "imagefile.h"

namespace vordana::install {

void saveCharacterPictures(const QString &imagesDir)
{
    // Each name gives its file by lower case plus "2.bmp", so Merlin becomes merlin2.bmp; the
    // ".bmp" ending makes saveImage write BMP.
    for (const QString name : {"Merlin", "Genie", "Peedy", "Robby"})
        saveImage(assistant::characterPortrait(name, 128),
                  paths::join(imagesDir, name.toLower() + QStringLiteral("2.bmp")));
}

} // namespace vordana::install
