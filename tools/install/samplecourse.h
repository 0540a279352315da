#pragma once

#include "installation.h"

#include <QHash>
#include <QString>

namespace vordana::install {

// The directory of the recorded lesson's wave files, relative to the root
// directory (the program runs with the root as its working directory).
QString recordingsPath(const QString &coursePath);

// Writes the sample course into Courses.DB and LESSONS.DB, creates each
// lesson's word table and fills it, and records the wave files of the
// recorded lesson. backgroundNumbers maps a background picture's file name
// to its BackGround_Number.
void writeSampleCourse(const QString &root, const QHash<QString, int> &backgroundNumbers, const Progress &progress);

} // namespace vordana::install
