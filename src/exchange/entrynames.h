#pragma once

#include <QString>

// Which names in a lesson package may become files: a package comes from
// outside, so its names are checked before anything is unpacked.
namespace vordana::exchange {

// The path, relative to the folder a package is unpacked into, that an
// entry name gives (back slashes read as separators). Empty, with the
// reason in why, when the name would land outside that folder or name a
// device: an absolute path or a drive, a "." or ".." part, a ':' or a
// control character, or a device name such as CON or LPT1.
QString unpackedPath(const QString &entryName, QString *why);

// Whether a Course_Path or Lesson_Fname read from a package may name a file:
// it must be what the naming rules would have made, so it holds none of the
// nine characters \ / : * ? " < > | and does not start with a dot; a
// Lesson_Fname must not be blank. (An empty Course_Path is allowed: the
// course's files lie directly in the lessons folder.)
bool isPlainCoursePath(const QString &coursePath);
bool isPlainLessonFname(const QString &lessonFname);

} // namespace vordana::exchange
