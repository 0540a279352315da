#pragma once

#include "tabledef.h"

namespace vordana::data {

class SqliteDb;

// Where a table file comes from: our own installation, or outside (a lesson
// package, the catalogue), which is checked more strictly before use.
enum class Trust { Own, Outside };

// Creates an empty table file from a definition, replacing any file there.
void createTableFile(const QString &path, const TableDef &def);

// Opens the connection on an existing table file and reads its structure.
// Throws Error with a text naming the file when it is not a table file of
// this program's format.
TableDef openTableFile(SqliteDb &db, const QString &path, Trust trust);

} // namespace vordana::data
