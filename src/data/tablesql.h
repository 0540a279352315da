#pragma once

#include "tabledef.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace vordana::data {

// Conditions that the records of a view or a search meet together: each a
// field equal to a value. The values are bound to the statement, never
// written into its text.
class Conditions {
public:
    // The field holds the value as stored; an empty value matches NULL.
    void equals(const QString &field, const QVariant &stored);
    // No record meets the conditions (whatever is added after).
    void matchNothing() { nothing_ = true; }
    QString text() const;
    QVariantList binds() const;

private:
    QStringList terms_;
    QVariantList binds_;
    bool nothing_ = false;
};

// Where the table lives decides a few words of its statements: SQLite's
// NOCASE against the server's lower(), SQLite's IS against the server's
// IS NOT DISTINCT FROM, and the row locks a server takes before it checks a
// record it is about to write.
enum class Dialect { File, Server };

// A view's order: the fields (case-insensitive when nocase); records equal
// in them follow in entry order when tieBreak, in key order otherwise.
QString orderClause(const QStringList &fields, bool nocase, bool tieBreak, Dialect dialect = Dialect::File);

// The quoted column names of the fields, joined for a SELECT.
QString columnList(const QStringList &fields);

// The statements a cursor runs on the data table of its file. Every name in
// them comes from the table's definition; every value is bound.
class TableSql {
public:
    TableSql() = default;
    // The statements on the data table called relation.
    TableSql(const TableDef &def, Dialect dialect, const QString &relation);

    Dialect dialect() const { return dialect_; }
    // Every field of the record with the bound key.
    const QString &recordByKey() const { return recordByKey_; }
    // The same, holding the record against other writers until the
    // transaction ends.
    const QString &lockedRecordByKey() const { return lockedRecordByKey_; }
    // A new record: its entry position, then every field in order; the
    // statement gives back the new record's key.
    const QString &insertRecord() const { return insertRecord_; }
    // Deletes the record with the bound key.
    const QString &deleteRecord() const { return deleteRecord_; }
    // The entry position of the record with the bound key.
    const QString &positionOfRecord() const { return positionOfRecord_; }
    // Moves the records from the bound entry position on one place up.
    const QString &makeRoomAt() const { return makeRoomAt_; }
    // The entry position after every record.
    const QString &positionAfterLast() const { return positionAfterLast_; }

    // The highest value of a field in the file.
    QString highestValue(const QString &field) const;
    // The keys of the records meeting where, in entry order.
    QString keysInEntryOrder(const QString &where) const;
    // The keys of the records meeting where, in the order given.
    QString keysInOrder(const QString &where, const QString &order) const;
    // The key and every field of the first record meeting where.
    QString firstRecord(const QString &where, const QString &order) const;
    // The key and the columns of the records meeting where, in the order
    // given, or in the file's own order when order is empty.
    QString keysAndColumns(const QString &columns, const QString &where, const QString &order) const;
    // The columns of the records meeting where, in the order given.
    QString columns(const QString &columns, const QString &where, const QString &order) const;
    // The columns of every record of the file, in the file's own order.
    QString everyRecord(const QString &columns) const;
    // Sets the fields (bound in order) of the record whose key is bound last.
    QString updateRecord(const QStringList &fields) const;
    // A record other than the one whose key is bound first that holds the
    // bound values in the fields of a unique index.
    QString sameKey(const IndexDef &index) const;

private:
    Dialect dialect_ = Dialect::File;
    QString from_; // the quoted data table
    QString recordByKey_;
    QString lockedRecordByKey_;
    QString insertRecord_;
    QString deleteRecord_;
    QString positionOfRecord_;
    QString makeRoomAt_;
    QString positionAfterLast_;
    QString firstRecordColumns_; // the key, then every field
};

} // namespace vordana::data
