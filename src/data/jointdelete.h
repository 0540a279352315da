#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace vordana::data {

// The records of one table whose field holds a value.
struct RecordsWhere {
    QString file;
    QString field;
    QVariant value;
};

// Deletes the records of every part in one durable transaction across their
// tables: every table loses its records, or none does. The tables are files
// (SQLite commits attached files together) or all on one server, which then
// also drops the tables named in droppedTables in the same transaction
// (files are not dropped here: their caller holds them aside). Cursors on
// the tables see the change at their next move. beforeCommit runs after the
// deletes, inside the transaction; an exception from it, or any error,
// takes every change back and is passed on.
void deleteTogether(const QList<RecordsWhere> &parts, const QStringList &droppedTables = {},
                    const std::function<void()> &beforeCommit = {});

} // namespace vordana::data
