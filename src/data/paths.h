#pragma once

#include <QString>

// The one place where file and directory names are joined and looked up.
// Names are joined with '/'; a back slash in a stored name (lesson packages
// may come from Windows) is read as a directory separator. Lookups match an
// existing entry whatever its letter case, because stored names spell the
// same file in several ways ("LESSONS.DB" and "Lessons.DB").
namespace vordana::paths {

// Joins two parts with exactly one '/' between them.
QString join(const QString &dir, const QString &name);

// The path with back slashes turned into '/'.
QString normalized(const QString &path);

// The path as it exists on disk. Where a directory holds a part in several
// letter cases ("LESSONS.DB" and "lessons.db", "Lessons/" and "LESSONS/"),
// one rule decides: the exact spelling first, then the others in sorted
// order (by UTF-16 code, so upper case comes before lower case), and every
// matching directory is searched for the rest of the path before the next
// one is tried. So one spelling of a name always gives one file; callers
// that must never open two files for one table use one spelling for it.
// When no spelling leads to an existing path, the one that matches the most
// parts is used, and parts that do not exist are kept as given, so a file
// created there is found again by the same path.
QString find(const QString &path);

bool exists(const QString &path);     // a file or directory, any letter case
bool fileExists(const QString &path); // a file, any letter case
bool dirExists(const QString &path);  // a directory, any letter case

// The directory, with a trailing '/'.
QString withTrailingSlash(const QString &dir);

} // namespace vordana::paths
