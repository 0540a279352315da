#pragma once

#include <QString>

// Small routines on files and paths used by the lesson exchange and the
// network transfers.
namespace vordana::files {

// The outcome of CopyOneFile; callers treat every code but Copied alike.
enum class CopyResult {
    Copied = 0,
    SourceNotOpened = 1,      // the source is missing, not a file, or cannot be opened
    DestinationNotCreated = 2, // no such folder, a write-protected file there, or no room for the name
    ReadFailed = 3,
    WriteFailed = 4,          // also a short write (a full disk)
    TimeStampUnreadable = 5,
};

// Copies one file with its last-write time and its permissions. The copy is
// written under a temporary name in the destination's folder and renamed
// over the destination only when complete, so a failure never leaves a
// partial copy and never harms a file already there. A destination that is
// write-protected is not replaced.
CopyResult CopyOneFile(const QString &source, const QString &destination);

// The size of a file in bytes; throws vordana::Error when it cannot be opened.
qint64 FileSizeOf(const QString &path);

// The path ending in this platform's directory separator, '/'; an empty
// path becomes "/".
QString AddBackslash(const QString &path);

// A path longer than one character loses one closing '/' or '\'; any other
// path (a lone "/" for the root) stays as it is. Used for FTP paths, which
// may come with either separator.
QString RemoveTrailingSeparator(const QString &path);

} // namespace vordana::files
