#pragma once

#include "tabledef.h"
#include "tablelocation.h"

#include <QString>

namespace vordana::data {

class Connection;

// Puts a copy of one whole table in place of another, each a table file or
// a table on a server: its fields, its records with their identities and
// entry order, and its numbering. The destination's records are replaced
// in one transaction, so its readers see the old table or the new one; a
// destination that does not exist, or has other fields, is made anew. A
// file copied to a file is copied page by page. Throws vordana::Error
// naming the table that cannot be read or written.
void copyTable(const TableLocation &from, const TableLocation &to);

// The same for tables named by path, placed as cursors place them.
void copyTable(const QString &from, const QString &to);

// Opens the connection on the table wherever it lives and reads its
// structure; relation is what its records are selected from.
TableDef openTableAt(Connection &db, const TableLocation &at, QString *relation);

// The hidden columns and then every field, quoted, as both stores select
// them.
QString everyColumn(const TableDef &def);

} // namespace vordana::data
