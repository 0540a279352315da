#pragma once

#include "directories.h"
#include "zipfiles.h"

#include <QList>
#include <QString>

namespace vordana::exchange {

// One lesson of the selection tree: its course's name, its title and
// whether it is ticked.
struct LessonMark {
    QString courseName;
    QString lessonTitle;
    bool ticked = false;
};

// Puts chosen lessons into a lesson package: the exchange tables of the
// chosen courses and lessons and the lessons' word tables (with memo files
// where there are any), packed with deflate at level 9 and copied into a
// destination folder. The package is put together in the export folder,
// which is emptied before and after.
class LessonExport {
public:
    explicit LessonExport(const ExchangeDirectories &dirs) : dirs_(dirs) {}

    // Exports every lesson except the unticked ones: an unticked mark takes
    // out the first lesson of that title in the first course of that name.
    // Courses left without lessons are not exported. A word table that
    // cannot be copied is reported ("Error Copying File:") and left out.
    // Returns the package's path in destinationDir, which is created when
    // missing. Throws vordana::Error when the package cannot be made or
    // copied there. Progress goes from 0 to 100 over copying the word
    // tables (first half) and writing the archive (second half).
    QString exportLessons(const QList<LessonMark> &marks, const QString &destinationDir, const Progress &progress);

private:
    void copyWordFiles(const QString &coursePath, const QString &lessonFname);

    ExchangeDirectories dirs_;
};

} // namespace vordana::exchange
