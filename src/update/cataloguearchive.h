#pragma once

#include <QString>

namespace vordana::update {

// The most bytes a catalogue archive may unpack to, in all; its table of
// a few thousand entries stays far below it.
inline constexpr qint64 catalogueUnpackLimit = 32LL * 1024 * 1024;

// Unpacks the catalogue archive fetched from the vendor into dir, replacing
// files of the same names. The archive comes from outside: every entry is
// checked before anything is written, and an archive with an entry that
// would land outside dir, or that is a link or special file, or that would
// unpack to more than catalogueUnpackLimit or the free disk space, is
// refused whole with vordana::Error, leaving dir as it was.
void unpackCatalogue(const QString &archive, const QString &dir);

} // namespace vordana::update
