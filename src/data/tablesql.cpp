#include "tablesql.h"

#include "sqlitedb.h"
#include "tablefile.h"

namespace vordana::data {

void Conditions::equals(const QString &field, const QVariant &stored)
{
    if (stored.isNull()) {
        terms_ << quoteIdentifier(field) + QStringLiteral(" IS NULL");
    } else {
        terms_ << quoteIdentifier(field) + QStringLiteral(" = ?");
        binds_ << stored;
    }
}

QString Conditions::text() const
{
    if (nothing_)
        return QStringLiteral("0");
    return terms_.isEmpty() ? QStringLiteral("1") : terms_.join(QStringLiteral(" AND "));
}

QVariantList Conditions::binds() const
{
    return nothing_ ? QVariantList() : binds_;
}

QString orderClause(const QStringList &fields, bool nocase, bool tieBreak)
{
    QStringList parts;
    for (const QString &f : fields)
        parts << quoteIdentifier(f) + (nocase ? QStringLiteral(" COLLATE NOCASE") : QString());
    if (tieBreak)
        parts << quoteIdentifier(positionColumn);
    parts << quoteIdentifier(keyColumn);
    return parts.join(QStringLiteral(", "));
}

QString columnList(const QStringList &fields)
{
    QStringList columns;
    for (const QString &f : fields)
        columns << quoteIdentifier(f);
    return columns.join(QLatin1Char(','));
}

TableSql::TableSql(const TableDef &def)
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
    recordByKey_ = QStringLiteral("SELECT %1 FROM data WHERE %2 = ?").arg(fields, key);
    insertRecord_ =
        QStringLiteral("INSERT INTO data(%1,%2) VALUES(%3)").arg(position, fields, marks.join(QLatin1Char(',')));
    deleteRecord_ = QStringLiteral("DELETE FROM data WHERE %1 = ?").arg(key);
    positionOfRecord_ = QStringLiteral("SELECT %1 FROM data WHERE %2 = ?").arg(position, key);
    makeRoomAt_ = QStringLiteral("UPDATE data SET %1 = %1 + 1 WHERE %1 >= ?").arg(position);
    positionAfterLast_ = QStringLiteral("SELECT coalesce(max(%1), 0) + 1 FROM data").arg(position);
    firstRecordColumns_ = key + QLatin1Char(',') + fields;
}

QString TableSql::highestValue(const QString &field) const
{
    return QStringLiteral("SELECT max(%1) FROM data").arg(quoteIdentifier(field));
}

QString TableSql::keysInEntryOrder(const QString &where) const
{
    return QStringLiteral("SELECT %1 FROM data WHERE %2 ORDER BY %3, %1")
        .arg(quoteIdentifier(keyColumn), where, quoteIdentifier(positionColumn));
}

QString TableSql::keysInOrder(const QString &where, const QString &order) const
{
    return QStringLiteral("SELECT %1 FROM data WHERE %2 ORDER BY %3").arg(quoteIdentifier(keyColumn), where, order);
}

QString TableSql::firstRecord(const QString &where, const QString &order) const
{
    return QStringLiteral("SELECT %1 FROM data WHERE %2 ORDER BY %3 LIMIT 1").arg(firstRecordColumns_, where, order);
}

QString TableSql::keysAndColumns(const QString &columns, const QString &where, const QString &order) const
{
    return QStringLiteral("SELECT %1,%2 FROM data WHERE %3%4")
        .arg(quoteIdentifier(keyColumn), columns, where,
             order.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + order);
}

QString TableSql::columns(const QString &columns, const QString &where, const QString &order) const
{
    return QStringLiteral("SELECT %1 FROM data WHERE %2 ORDER BY %3").arg(columns, where, order);
}

QString TableSql::everyRecord(const QString &columns) const
{
    return QStringLiteral("SELECT %1 FROM data").arg(columns);
}

QString TableSql::updateRecord(const QStringList &fields) const
{
    QStringList sets;
    for (const QString &f : fields)
        sets << quoteIdentifier(f) + QStringLiteral(" = ?");
    return QStringLiteral("UPDATE data SET %1 WHERE %2 = ?")
        .arg(sets.join(QStringLiteral(", ")), quoteIdentifier(keyColumn));
}

QString TableSql::sameKey(const IndexDef &index) const
{
    QStringList terms;
    for (const QString &f : index.fields)
        terms << quoteIdentifier(f) + (index.nocase ? QStringLiteral(" IS ? COLLATE NOCASE") : QStringLiteral(" IS ?"));
    return QStringLiteral("SELECT 1 FROM data WHERE %1 IS NOT ? AND %2 LIMIT 1")
        .arg(quoteIdentifier(keyColumn), terms.join(QStringLiteral(" AND ")));
}

} // namespace vordana::data
