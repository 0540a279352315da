#pragma once

#include <QString>

namespace vordana::data {

// A copy of a table file, for a change that spans several files: when a
// later file of the change cannot be stored, the files already stored are
// put back. The copy is taken and put back through SQLite, each in one
// transaction, so other connections to the file see the return as they see
// any other commit, and a crash while it is put back leaves the file whole.
class TableSnapshot {
public:
    // Copies tableFile to copyFile (which must not exist). Throws
    // vordana::Error when the copy cannot be made.
    TableSnapshot(const QString &tableFile, const QString &copyFile);

    const QString &tableFile() const { return tableFile_; }

    // Puts the copy back over the table file. Throws vordana::Error when it
    // cannot; the table file then holds what it held before this call.
    void restore() const;

private:
    QString tableFile_;
    QString copyFile_;
};

} // namespace vordana::data
