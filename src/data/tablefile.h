#pragma once

#include "tabledef.h"

namespace vordana::data {

class Connection;

// Hidden columns of every data table, after the fields: the record's
// identity (its rowid, never changed and never reused, so a cursor always
// writes the record it read) and its place in entry order.
inline const QString keyColumn = QStringLiteral("_key");
inline const QString positionColumn = QStringLiteral("_position");

// Where a table file comes from: our own installation, or outside (a lesson
// package, the catalogue), which is checked more strictly before use.
enum class Trust { Own, Outside };

// Creates an empty table file from a definition, replacing any file there.
void createTableFile(const QString &path, const TableDef &def);

// Opens the connection on an existing table file and reads its structure.
// Throws Error with a text naming the file when it is not a table file of
// this program's format: declared fields that disagree with the real
// columns, a string field without a width, or anything that runs code
// (triggers, views). A file without the hidden columns, as older copies of
// the format were written, gets them, numbered in its entry order. With a
// layout, an own file that lacks some of its fields gets them, empty, after
// its own, and one whose layout holds a secret is made its owner's alone.
TableDef openTableFile(Connection &db, const QString &path, Trust trust, const TableDef *layout = nullptr);

} // namespace vordana::data
