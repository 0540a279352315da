#pragma once

#include <QByteArray>
#include <QString>

class QAbstractItemModel;

namespace vordana::results {

// The rows of a model as its views show them, as CSV for spreadsheets:
// UTF-8 with a byte order mark (so spreadsheet programs take it as UTF-8),
// a header row of the column titles, CRLF line ends, and quotes around
// every cell that holds a comma, a quote, a line break or outer blanks
// (quotes doubled). A cell that a spreadsheet would take for a formula
// (starting with =, +, - or @) gets a leading apostrophe, so a typed answer
// can never run as one.
QByteArray csvOf(const QAbstractItemModel &model);

// Writes csvOf(model) into the file; throws vordana::Error, saying what to
// do, when it cannot.
void saveCsv(const QAbstractItemModel &model, const QString &file);

} // namespace vordana::results
