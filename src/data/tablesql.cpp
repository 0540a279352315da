/*
 * Builds the SQL text a cursor runs. Conditions collects equality terms along with their bound
 * values. orderClause and columnList turn field names into quoted ORDER BY and SELECT lists.
 * TableSql builds its fixed statements once from a table definition and the variable ones on each
 * call. Every name goes through quoteIdentifier, and besides the table's fields the statements use
 * the key column and the entry-position column.
 */
#include "tablesql.h"

#include "connection.h"
#include "tablefile.h"

namespace vordana::data {

// A null value becomes IS NULL with nothing bound, because = ? never matches NULL in SQL. Any
// other value adds one term and one bind, kept in step so that the nth ? gets the nth value.
void Conditions::equals(const QString &field, const QVariant &stored)
{
    if (stored.isNull()) {
        terms_ << quoteIdentifier(field) + QStringLiteral(" IS NULL");
    } else {
        terms_ << quoteIdentifier(field) + QStringLiteral(" = ?");
        binds_ << stored;
    }
}

// matchNothing wins over every term with the always-false 1 = 0. With no terms the result is 1 =
// 1, so the text can always follow WHERE. Example: equals on A with 3 and on B with null gives
// quoted A = ? AND quoted B IS NULL.
QString Conditions::text() const
{
    if (nothing_)
        return QStringLiteral("1 = 0");
    return terms_.isEmpty() ? QStringLiteral("1 = 1") : terms_.join(QStringLiteral(" AND "));
}

// Empty while matchNothing holds, matching text(), which then contains no ?.
QVariantList Conditions::binds() const
{
    return nothing_ ? QVariantList() : binds_;
}

// Example: Name with nocase on the server and tieBreak gives lower(Name), then position, then key.
// The key always comes last, so no two records tie and the order is the same on every run.
QString orderClause(const QStringList &fields, bool nocase, bool tieBreak, Dialect dialect)
{
    QStringList parts;
    for (const QString &f : fields) {
        if (!nocase)
            parts << quoteIdentifier(f);
        else if (dialect == Dialect::Server)
            parts << QStringLiteral("lower(%1)").arg(quoteIdentifier(f));
        else
            parts << quoteIdentifier(f) + QStringLiteral(" COLLATE NOCASE");
    }
    if (tieBreak)
        parts << quoteIdentifier(positionColumn);
    parts << quoteIdentifier(keyColumn);
    return parts.join(QStringLiteral(", "));
}

// Joined with a bare comma, the form the SELECT and INSERT statements use.
QString columnList(const QStringList &fields)
{
    QStringList columns;
    for (const QString &f : fields)
        columns << quoteIdentifier(f);
    return columns.join(QLatin1Char(','));
}

// marks starts with one ? for the entry position that insertRecord_ puts before the fields, so
// three fields give four marks.
TableSql::TableSql(const TableDef &def, Dialect dialect, const QString &relation)
    : dialect_(dialect), from_(quoteIdentifier(relation))
{
    QStringList names;
    QStringList marks{QStringLiteral("?")};
    for (const FieldDef &f : def.fields) {
        names << f.name;
        marks << QStringLiteral("?");
    }
    const QString fields = columnList(names);
    const QString key = quoteIdentifier(keyColumn);
    const QString position = quoteIdentifier(positionColumn);
    recordByKey_ = QStringLiteral("SELECT %1 FROM %3 WHERE %2 = ?").arg(fields, key, from_);
    // FOR UPDATE is added only on the server; on a file this is the same statement as
    // recordByKey_.
    lockedRecordByKey_ = recordByKey_ + (dialect == Dialect::Server ? QStringLiteral(" FOR UPDATE") : QString());
    // RETURNING gives back the new key from the same statement, so no second query is needed to
    // find it.
    insertRecord_ = QStringLiteral("INSERT INTO %4(%1,%2) VALUES(%3) RETURNING %5")
                        .arg(position, fields, marks.join(QLatin1Char(',')), from_, key);
    deleteRecord_ = QStringLiteral("DELETE FROM %2 WHERE %1 = ?").arg(key, from_);
    positionOfRecord_ = QStringLiteral("SELECT %1 FROM %3 WHERE %2 = ?").arg(position, key, from_);
    // Opens a gap: with positions 1, 2 and 3 and 2 bound, the records at 2 and 3 move to 3 and 4,
    // leaving 2 free for an insert there.
    makeRoomAt_ = QStringLiteral("UPDATE %2 SET %1 = %1 + 1 WHERE %1 >= ?").arg(position, from_);
    // coalesce makes an empty table give 1, since max over no rows is NULL.
    positionAfterLast_ = QStringLiteral("SELECT coalesce(max(%1), 0) + 1 FROM %2").arg(position, from_);
    firstRecordColumns_ = key + QLatin1Char(',') + fields;
}

QString TableSql::highestValue(const QString &field) const
{
    return QStringLiteral("SELECT max(%1) FROM %2").arg(quoteIdentifier(field), from_);
}

QString TableSql::keysInEntryOrder(const QString &where) const
{
    // The key follows the position in the order, so two records at one position still come out in
    // a fixed order.
    return QStringLiteral("SELECT %1 FROM %4 WHERE %2 ORDER BY %3, %1")
        .arg(quoteIdentifier(keyColumn), where, quoteIdentifier(positionColumn), from_);
}

QString TableSql::keysInOrder(const QString &where, const QString &order) const
{
    return QStringLiteral("SELECT %1 FROM %4 WHERE %2 ORDER BY %3").arg(quoteIdentifier(keyColumn), where, order, from_);
}

QString TableSql::firstRecord(const QString &where, const QString &order) const
{
    return QStringLiteral("SELECT %1 FROM %4 WHERE %2 ORDER BY %3 LIMIT 1").arg(firstRecordColumns_, where, order, from_);
}

QString TableSql::keysAndColumns(const QString &columns, const QString &where, const QString &order) const
{
    // The ORDER BY is left out entirely when order is empty.
    return QStringLiteral("SELECT %1,%2 FROM %5 WHERE %3%4")
        .arg(quoteIdentifier(keyColumn), columns, where,
             order.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + order, from_);
}

QString TableSql::columns(const QString &columns, const QString &where, const QString &order) const
{
    return QStringLiteral("SELECT %1 FROM %4 WHERE %2 ORDER BY %3").arg(columns, where, order, from_);
}

QString TableSql::everyRecord(const QString &columns) const
{
    return QStringLiteral("SELECT %1 FROM %2").arg(columns, from_);
}

QString TableSql::updateRecord(const QStringList &fields) const
{
    QStringList sets;
    for (const QString &f : fields)
        sets << quoteIdentifier(f) + QStringLiteral(" = ?");
    return QStringLiteral("UPDATE %3 SET %1 WHERE %2 = ?")
        .arg(sets.join(QStringLiteral(", ")), quoteIdentifier(keyColumn), from_);
}

// A file uses IS and the server uses IS NOT DISTINCT FROM, so NULL matches NULL in both. The key
// test comes first, so the record being written is bound before the index values. Example: a
// nocase index on the server gives lower(column) IS NOT DISTINCT FROM lower(?).
QString TableSql::sameKey(const IndexDef &index) const
{
    QStringList terms;
    for (const QString &f : index.fields) {
        const QString column = quoteIdentifier(f);
        if (dialect_ == Dialect::File)
            terms << column + (index.nocase ? QStringLiteral(" IS ? COLLATE NOCASE") : QStringLiteral(" IS ?"));
        else if (index.nocase)
            terms << QStringLiteral("lower(%1) IS NOT DISTINCT FROM lower(?)").arg(column);
        else
            terms << column + QStringLiteral(" IS NOT DISTINCT FROM ?");
    }
    const QString other = dialect_ == Dialect::File ? QStringLiteral("%1 IS NOT ?") : QStringLiteral("%1 <> ?");
    return QStringLiteral("SELECT 1 FROM %3 WHERE %1 AND %2 LIMIT 1")
        .arg(other.arg(quoteIdentifier(keyColumn)), terms.join(QStringLiteral(" AND ")), from_);
}

} // namespace vordana::data
