#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

namespace vordana::data {

// The records of one table file whose field holds a value.
struct RecordsWhere {
    QString file;
    QString field;
    QVariant value;
};

// Deletes the records of every part in one durable transaction across their
// files (SQLite commits attached files together): every file loses its
// records, or none does. Cursors over the files see the change at their next
// move. beforeCommit runs after the deletes, inside the transaction; an
// exception from it, or any error, takes every delete back and is passed on.
void deleteTogether(const QList<RecordsWhere> &parts, const std::function<void()> &beforeCommit = {});

} // namespace vordana::data
