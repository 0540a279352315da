/*
 * Tells which network file system a folder lies on by asking statfs for its file system number and
 * comparing it with a few known ones, and words the warning shown for such a folder.
 */
#include "networkfolder.h"

#include <QFile>

#include <sys/vfs.h>

namespace vordana::data {
namespace {

// The file system numbers of statfs(2).
constexpr unsigned long nfs = 0x6969, smb = 0x517B, cifs = 0xFF534D42, smb2 = 0xFE534D42, fuse = 0x65735546;

} // namespace

QString networkFileSystemOf(const QString &folder)
{
    struct statfs info {};
    // A folder that cannot be asked gives an empty text, like a local disk.
    if (statfs(QFile::encodeName(folder).constData(), &info) != 0)
        return {};
    switch (static_cast<unsigned long>(info.f_type)) {
    case nfs: return QStringLiteral("NFS");
    case smb:
    // Three numbers share one name, since the warning treats them alike.
    case cifs:
    case smb2: return QStringLiteral("SMB/CIFS");
    case fuse: return QStringLiteral("FUSE");
    default: return {};
    }
}

QString networkFolderWarning(const QString &folder, const QString &kind)
{
    return QStringLiteral("The tables of this installation are files in the network folder %1 (%2). When several "
                          "computers use table files there, answers can be lost and tables damaged. A school lab "
                          "should keep its tables on a database server: the README explains how, in its section "
                          "\"A school lab on one server\".")
        .arg(folder, kind);
}

} // namespace vordana::data
