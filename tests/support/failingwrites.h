#pragma once

#include <QString>
#include <QStringList>

namespace vordana::test {

// Makes SQLite's writes into chosen table files fail with an I/O error, as a
// full or broken disk would. While an object lives, every connection opened
// afterwards goes through it; a table file's pages are written at the
// commit of its transaction, so the failure comes at that commit. The
// rollback journal is left alone, so SQLite can take the transaction back.
class FailingWrites {
public:
    FailingWrites();
    ~FailingWrites();
    FailingWrites(const FailingWrites &) = delete;
    FailingWrites &operator=(const FailingWrites &) = delete;

    // Writes to a table file whose path ends with pathEnd (letter case
    // ignored) fail from now on.
    void fail(const QString &pathEnd);
    // Writes succeed again.
    void heal();
    // How many writes have failed.
    int failures() const;
};

} // namespace vordana::test
