#pragma once

#include <QString>

namespace vordana::data {

// The kind of network file system the folder lies on ("NFS", "SMB/CIFS",
// "FUSE"), found with statfs, or an empty text for a local disk (or a
// folder that cannot be asked). Table files on such a folder lose answers
// when several computers use them, because locks and caches there do not
// hold; a lab keeps its tables on a database server instead.
QString networkFileSystemOf(const QString &folder);

// What the administrator is told, once at login, when the installation's
// table files lie on such a folder.
QString networkFolderWarning(const QString &folder, const QString &kind);

} // namespace vordana::data
