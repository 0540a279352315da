#pragma once

#include <QSet>
#include <QString>

namespace vordana::install {

// Remembers what a directory held before an installation is laid out in it,
// so that a failed installation can be removed again: a directory that did
// not exist is removed whole, otherwise every entry that was not there.
class Rollback {
public:
    explicit Rollback(const QString &dir);
    void undo() const;

private:
    QString dir_;
    bool existed_;
    QSet<QString> before_;
};

} // namespace vordana::install
