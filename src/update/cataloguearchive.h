#pragma once

#include <QString>

namespace vordana::update {

// Unpacks the catalogue archive fetched from the vendor into dir, replacing
// files of the same names. The archive comes from outside: every entry is
// checked before anything is written, and an archive with an entry that
// would land outside dir, or that is a link or special file, is refused
// whole with vordana::Error, leaving dir as it was.
void unpackCatalogue(const QString &archive, const QString &dir);

} // namespace vordana::update
