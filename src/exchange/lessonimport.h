#pragma once

#include "directories.h"
#include "zipfiles.h"

#include <QString>

#include <functional>

namespace vordana::exchange {

// Reads a lesson package into the installation. A package comes from
// outside and is handled in three steps: unpacked into a fresh folder with
// every entry name and kind checked; checked (exchange tables and word
// tables opened as outside tables, the names that will name files checked
// again, the room on the disk); and only then merged. Courses are matched
// by name and lessons by title within their course, each match asked about
// ("Course already Exists:" / "Lesson already Exists:" ... " Overwrite?");
// new records get new numbers; the word tables, and their memo files where
// the package has them, are copied into the lessons folder. A merge that
// fails half-way takes back the records and files it added or changed.
class LessonImport {
public:
    enum class Outcome {
        Imported,
        FileMissing, // "Unable to access import file." was shown
        Refused,     // the package was refused with a message; nothing changed
        Failed,      // the merge failed with a message and was taken back
    };
    // The bytes free on the disk of a folder.
    using FreeSpace = std::function<qint64(const QString &dir)>;

    explicit LessonImport(const ExchangeDirectories &dirs, FreeSpace freeSpace = {});

    // Imports the package; every message is shown here except the closing
    // "Import Complete.", which belongs to the caller. Progress goes from 0
    // to 100 over unpacking (first half) and merging (second half).
    Outcome importPackage(const QString &packageFile, const Progress &progress);

private:
    ExchangeDirectories dirs_;
    FreeSpace freeSpace_;
};

} // namespace vordana::exchange
