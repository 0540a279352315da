/*
 * Finds the exchange's working folders below the installation root, and creates a folder on demand
 * or empties one into the desktop trash. Each working folder path is looked up through paths::find
 * and then given a closing slash, so callers can join names onto it directly. A folder that cannot
 * be created stops the caller with an Error. An entry that cannot be trashed is only reported, and
 * the other entries are still moved.
 */
#include "directories.h"

#include "data/aliases.h"
#include "data/paths.h"
#include "base/error.h"
#include "base/messages.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace vordana::exchange {

ExchangeDirectories ExchangeDirectories::under(const QString &root)
{
    // The root gets its closing slash first, so each name is joined as a child and not glued onto
    // the root's last name: root "C:/Lex" gives "C:/Lex/", and "Lessons" is then looked up as
    // "C:/Lex/Lessons".
    const QString r = paths::withTrailingSlash(root);
    const auto below = [&r](const char *name) {
        return paths::withTrailingSlash(paths::find(r + QString::fromLatin1(name)));
    };
    // Aggregate initialization binds by position, so this order must follow the struct's members:
    // root, lessons, exportFiles, importFiles, exportTarget.
    return {r, below("Lessons"), below("ExportFiles"), below("ImportFiles"), below("Export Target")};
}

QString GetAliasPath(const QString &alias)
{
    return paths::withTrailingSlash(data::Aliases::instance().path(alias));
}

void EnsureDirectory(const QString &dir)
{
    if (paths::dirExists(dir))
        return;
    if (!QDir().mkpath(paths::find(dir)))
        throw Error(QStringLiteral("The folder %1 cannot be created. Check that the disk is writable and not full.")
                        .arg(dir));
    Messages::information(QStringLiteral("Created Directory:") + dir);
}

void ClearDirectory(const QString &dir, const QString &except)
{
    const QDir d(paths::find(dir));
    const QStringList entries =
        d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // An empty folder returns here, before the data folder is made, so clearing it changes nothing
    // else on disk.
    if (entries.isEmpty())
        return;
    // The desktop trash lives below the data folder, which must exist first.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    for (const QString &name : entries) {
        if (name == except)
            continue;
        const QString path = d.filePath(name);
        // A failed move is reported and the loop goes on, so one locked file does not keep the
        // others from being cleared, and the function never throws for it.
        if (!QFile::moveToTrash(path))
            Messages::error(QStringLiteral("%1 cannot be moved to the trash. Close any program that uses it and "
                                           "try again.")
                                .arg(path));
    }
}

} // namespace vordana::exchange
