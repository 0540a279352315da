#pragma once

#include <QString>

namespace vordana::data {

// Where a table named by a cursor lives: a file, or a table on the database
// server that the installation's alias names. Tables named through an alias
// with a server, and tables named by a path inside the installation folder
// whose alias "lexhall" has one, live on the server: the installation's
// tables, the word tables under lessons/ and the result tables under
// results/. Everything else (packages being made or read, the downloaded
// catalogue) stays a file.
struct TableLocation {
    QString server;   // the server's address; empty for a file
    QString key;      // the table's name on the server
    QString spelling; // its path below the installation folder, as named
    QString path;     // the file; for a server table, where its file would be
    bool onServer() const { return !server.isEmpty(); }
};

TableLocation locateTable(const QString &databaseName, const QString &tableName);

// A table file at path, wherever it lies: for copies kept aside.
inline TableLocation tableFileAt(const QString &path)
{
    return {{}, {}, {}, path};
}

// Whether two paths name one table: the same file on disk, or the same
// table on the same server.
bool namesSameTable(const QString &a, const QString &b);

// Whether the table exists, in whichever store keeps it.
bool tableExists(const QString &databaseName, const QString &tableName);

// Removes the table named by path from whichever store keeps it; one that
// does not exist is no error. Throws vordana::Error when it cannot.
void removeTable(const QString &path);

// Connects once to the server the alias "lexhall" names, if any; throws
// vordana::Error naming it when it cannot be reached.
void requireInstallationServer();

// The server an installation keeps its tables on, as vordana-install wrote
// it into the installation folder, so every workstation and every user of
// the installation finds them; empty when they are files.
QString serverOfInstallation(const QString &root);
// Writes (or, for an empty server, removes) that note.
void setServerOfInstallation(const QString &root, const QString &server);
inline const QString serverNoteName = QStringLiteral("database-server.txt");

// The alias through which the installation's tables are named.
inline const QString installationAlias = QStringLiteral("lexhall");

} // namespace vordana::data
