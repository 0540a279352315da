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

// The path as it exists on disk: each part that exists in another letter
// case is replaced by the existing spelling; parts that do not exist are
// kept as given.
QString find(const QString &path);

bool exists(const QString &path);     // a file or directory, any letter case
bool fileExists(const QString &path); // a file, any letter case
bool dirExists(const QString &path);  // a directory, any letter case

// The directory, with a trailing '/'.
QString withTrailingSlash(const QString &dir);

} // namespace vordana::paths
