#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace vordana::install {

// A background picture that lessons can show behind their words.
struct BackgroundPicture {
    QString name;     // Graphic_Name: the description shown in lists
    QString fileName; // Graphic_FName: the file in the directory background
    QImage image;
};

// The installation's background pictures, drawn at 800 by 600 pixels.
QList<BackgroundPicture> backgroundPictures();

} // namespace vordana::install
