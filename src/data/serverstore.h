#pragma once

#include "tabledef.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace vordana::data {

class Connection;

// The tables of an installation on a PostgreSQL server: each table of the
// installation is one server table with the same fields, widths and value
// encodings as its file would have, plus the hidden identity and entry
// position columns. A catalog beside them keeps, for each, the name the
// program knows it by (its path below the installation folder, in lower
// case, so any spelling finds it), its field list and index list as a
// table file keeps them, the highest auto-increment number handed out and a
// version counted up after every commit, by which cursors notice each
// other's writes.
namespace server {

// The name the program knows a table by on the server.
QString tableKey(const QString &relativePath);

// Makes the catalog where it is missing; run at the start of every
// creation.
void prepareDatabase(Connection &db);

// Creates an empty table from a definition, replacing one of that name,
// in one transaction.
void createTable(Connection &db, const QString &key, const QString &spelling, const TableDef &def);
// The same inside the caller's transaction, once prepareDatabase has run.
void createTableWithin(Connection &db, const QString &key, const QString &spelling, const TableDef &def);
// Reads the structure of the table and the name its data lives under.
TableDef openTable(Connection &db, const QString &key, QString *relation);
// Adds the fields of the program's definition that the table lacks
// (fields the program gained after an older installation made it), empty,
// after the table's own, in one transaction; def then lists them too.
void addLaterFields(Connection &db, const QString &key, const QString &relation, TableDef &def,
                    const TableDef &layout);
bool tableExists(Connection &db, const QString &key);
void dropTable(Connection &db, const QString &key);
// Drops it inside the caller's transaction; a table that is not there is
// no error.
void dropTableWithin(Connection &db, const QString &key);
// The installation's tables on the server, as they were spelt at creation.
QStringList tableSpellings(Connection &db);

// Statements on the catalog row of the table whose key is bound first.
QString versionOfTable();
QString bumpVersionOfTable(); // inside the transaction that changes the table
QString noteCommitOfTable();  // after a commit; empty when another note is under way
QString handedOutOfTable();
QString setHandedOutOfTable();

// Refuses a server address that carries a password: the password belongs
// in a password file that only its owner can read.
void refusePasswordIn(const QString &conninfo);
QString unreachableText(const QString &server, const QString &why, bool needsPassword);
QString lostText(const QString &server);
// The connection broke during a commit and the server could not be asked
// whether it was stored.
QString unsureText(const QString &server);

// Who is told when a connection to the server was lost and made again
// (the shell shows it in plain words); by default nobody.
void setReconnectNotice(std::function<void(const QString &text)> notice);
void noteReconnected(const QString &server);

} // namespace server
} // namespace vordana::data
