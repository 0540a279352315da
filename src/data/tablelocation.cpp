/*
 * Decides whether a table named by a cursor is a file or a table on the installation's database
 * server. It then answers existence, removal and same-table questions in whichever store holds it.
 * tableExists, removeTable and namesSameTable all go through locateTable, and each server answer
 * opens its own Connection. The installation's server address is also kept in a one-line note in
 * its folder, read and written here.
 */
#include "tablelocation.h"

#include "aliases.h"
#include "connection.h"
#include "paths.h"
#include "serverstore.h"
#include "base/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace vordana::data {
namespace {

// The installation's own tables: top-level tables, word and result tables.
bool keptOnServer(const QString &relative)
{
    // A path leaving the installation folder, or the folder itself, stays a file; e.g.
    // "../pkg/words.db".
    if (relative.isEmpty() || relative.startsWith(QLatin1String("../")) || relative == QLatin1String(".."))
        return false;
    // A bare name such as "students.db" is a top-level table of the installation.
    if (!relative.contains(QLatin1Char('/')))
        return true;
    // Only these two subfolders, in any letter case, go to the server; "packages/x.db" stays a
    // file.
    return relative.startsWith(QLatin1String("results/"), Qt::CaseInsensitive) ||
           relative.startsWith(QLatin1String("lessons/"), Qt::CaseInsensitive);
}

} // namespace

TableLocation locateTable(const QString &databaseName, const QString &tableName)
{
    const QString name = paths::normalized(tableName);
    const Aliases &aliases = Aliases::instance();
    TableLocation at;
    if (QDir::isAbsolutePath(name) || databaseName.isEmpty()) {
        at.path = paths::find(name);
        const QString root = aliases.path(installationAlias);
        const QString server = aliases.server(installationAlias);
        // Without both a folder and a server for the installation alias, or for a relative name
        // without alias, the file found by paths::find is the answer.
        if (server.isEmpty() || root.isEmpty() || !QDir::isAbsolutePath(name))
            return at;
        const QString relative = QDir(root).relativeFilePath(QDir::cleanPath(name));
        if (!keptOnServer(relative))
            return at;
        at.server = server;
        at.spelling = relative;
        at.key = server::tableKey(relative);
        // The file path is rebuilt from the root and the relative part, replacing the one found.
        at.path = paths::join(root, relative);
        return at;
    }
    if (!aliases.exists(databaseName))
        throw Error(QStringLiteral("The database alias %1 does not exist.").arg(databaseName));
    const QString root = aliases.path(databaseName);
    const QString server = aliases.server(databaseName);
    // An alias without a server names a folder of files.
    if (server.isEmpty()) {
        at.path = paths::find(paths::join(root, name));
        return at;
    }
    // With a server, every table of the alias lives there, whatever its path.
    at.server = server;
    at.spelling = QDir::cleanPath(name);
    at.key = server::tableKey(at.spelling);
    at.path = paths::join(root, at.spelling);
    return at;
}

void requireInstallationServer()
{
    const QString server = Aliases::instance().server(installationAlias);
    if (server.isEmpty())
        return;
    Connection db;
    // An empty table key: this only proves the server can be reached.
    db.openServer(server, QString());
}

QString serverOfInstallation(const QString &root)
{
    // Only the first line counts, trimmed; a missing or unreadable note means the tables are
    // files.
    QFile note(paths::find(paths::join(root, serverNoteName)));
    if (!note.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(note.readLine()).trimmed();
}

void setServerOfInstallation(const QString &root, const QString &server)
{
    const QString path = paths::join(root, serverNoteName);
    if (server.isEmpty()) {
        QFile::remove(paths::find(path));
        return;
    }
    // QSaveFile replaces the note only on commit, so a failed write leaves the old note whole.
    QSaveFile note(path);
    if (!note.open(QIODevice::WriteOnly) || note.write(server.toUtf8() + '\n') < 0 || !note.commit())
        throw Error(QStringLiteral("The server's address cannot be written to %1. Check that the folder is "
                                   "writable.")
                        .arg(path));
}

bool namesSameTable(const QString &a, const QString &b)
{
    const TableLocation first = locateTable(QString(), a);
    const TableLocation second = locateTable(QString(), b);
    // A file never matches a server table, since its server is empty.
    if (first.onServer() || second.onServer())
        return first.server == second.server && first.key == second.key;
    // canonicalFilePath is empty for a missing file, so two missing files never count as one
    // table.
    const QString canonical = QFileInfo(first.path).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(second.path).canonicalFilePath();
}

bool tableExists(const QString &databaseName, const QString &tableName)
{
    const TableLocation at = locateTable(databaseName, tableName);
    if (!at.onServer())
        return paths::fileExists(at.path);
    Connection db;
    db.openServer(at.server, at.key);
    return server::tableExists(db, at.key);
}

void removeTable(const QString &path)
{
    const TableLocation at = locateTable(QString(), path);
    if (at.onServer()) {
        Connection db;
        db.openServer(at.server, at.key);
        // Checked first, so an absent table is no error.
        if (server::tableExists(db, at.key))
            server::dropTable(db, at.key);
        return;
    }
    QFile file(at.path);
    if (file.exists() && !file.remove())
        throw Error(QStringLiteral("The table file %1 cannot be deleted (%2). Check that it is not open elsewhere and "
                                   "that the folder is writable.")
                        .arg(at.path, file.errorString()));
}

} // namespace vordana::data
