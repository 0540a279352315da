#pragma once

#include <QString>

namespace vordana::data {

// A copy of a table, kept in a file, for a change that spans several
// tables: when a later table of the change cannot be stored, the tables
// already stored are put back. The copy is taken and put back each in one
// transaction, so other cursors on the table see the return as they see any
// other commit, and a crash while it is put back leaves the table whole. The
// table may be a file or live on the installation's server.
class TableSnapshot {
public:
    // Copies table to copyFile, a file of its own. Throws
    // vordana::Error when the copy cannot be made.
    TableSnapshot(const QString &table, const QString &copyFile);

    const QString &table() const { return table_; }

    // Puts the copy back over the table. Throws vordana::Error when it
    // cannot; the table then holds what it held before this call.
    void restore() const;

private:
    QString table_;
    QString copyFile_;
};

} // namespace vordana::data
