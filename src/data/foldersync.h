#pragma once

#include <QString>

namespace vordana::data {

// Writes the folder's list of names to the disk. A file renamed into a
// folder is only there after a power cut once its folder is synced; call
// this after the rename. Throws Error naming the folder when it cannot.
void syncFolder(const QString &folder);

} // namespace vordana::data
