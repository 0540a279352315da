/*
 * Converts values between the program's QVariants and what a table column stores. storedValue
 * checks and shapes a value before it is written, and fieldValue turns a stored value back into a
 * QString, double, int or QDate by field type. displayText and columnText give a value's text.
 * Dates are stored as yyyy-MM-dd text and read back with that same format.
 */
#include "fieldvalues.h"

#include "connection.h"
#include "textcut.h"
#include "base/error.h"

#include <QLocale>

#include <sqlite3.h>

#include <cmath>
#include <limits>

namespace vordana::data {
namespace {

const QString isoDate = QStringLiteral("yyyy-MM-dd");

// Tries ISO on the first ten characters, so a trailing time is ignored, then the system locale's
// short and long formats on the whole text; an invalid QDate means none matched.
QDate parseDate(const QString &text)
{
    QDate d = QDate::fromString(text.left(10), isoDate);
    if (!d.isValid())
        d = QLocale::system().toDate(text, QLocale::ShortFormat);
    if (!d.isValid())
        d = QLocale::system().toDate(text, QLocale::LongFormat);
    return d;
}

// A Float's text: up to 15 significant digits. A whole number below 10^15
// has the same text through the much quicker integer path (-0 shows as 0
// either way).
QString floatText(double d)
{
    if (std::trunc(d) == d && std::abs(d) < 1e15)
        return QString::number(qint64(d));
    return QString::number(d, 'g', 15);
}

} // namespace

bool isNumeric(FieldType type)
{
    return type == FieldType::Float || type == FieldType::Integer || type == FieldType::AutoInc;
}

QVariant storedValue(const FieldDef &f, const QVariant &value)
{
    // Null, invalid, an empty string and an invalid date all count as empty and become NULL before
    // any type check.
    const bool empty = !value.isValid() || value.isNull() ||
                       (value.typeId() == QMetaType::QString && value.toString().isEmpty()) ||
                       (value.typeId() == QMetaType::QDate && !value.toDate().isValid());
    if (empty)
        return {};
    auto invalid = [&]() -> QVariant {
        throw Error(QStringLiteral("'%1' is not a valid value for the field %2.").arg(value.toString(), f.name));
    };
    switch (f.type) {
    case FieldType::String:
        return cutToWidth(value.toString(), f.size);
    case FieldType::Memo:
        return value.toString();
    case FieldType::Float: {
        bool ok = false;
        double d = value.toDouble(&ok);
        return ok ? QVariant(d) : invalid();
    }
    case FieldType::Integer:
    case FieldType::AutoInc: {
        bool ok = false;
        qint64 n = value.toLongLong(&ok);
        if (!ok) {
            double d = value.toDouble(&ok);
            n = qint64(d);
            ok = ok && double(n) == d;
        }
        // Values outside the 32-bit range are refused although a qint64 is returned, because
        // fieldValue reads these fields back as int.
        if (!ok || n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
            return invalid();
        return QVariant(n);
    }
    case FieldType::Date: {
        QDate d;
        if (value.typeId() == QMetaType::QDate)
            d = value.toDate();
        else if (value.typeId() == QMetaType::QDateTime)
            d = value.toDateTime().date();
        else
            d = parseDate(value.toString());
        return d.isValid() ? QVariant(d.toString(isoDate)) : invalid();
    }
    }
    return {};
}

QVariant fieldValue(FieldType type, const QVariant &v)
{
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
        return v.isNull() ? QString() : v.toString();
    case FieldType::Float:
        return v.isNull() ? QVariant() : QVariant(v.toDouble());
    case FieldType::Integer:
    case FieldType::AutoInc:
        return v.isNull() ? QVariant() : QVariant(int(v.toLongLong()));
    case FieldType::Date:
        return v.isNull() ? QVariant() : QVariant(QDate::fromString(v.toString(), isoDate));
    }
    return {};
}

QString displayText(FieldType type, const QVariant &v)
{
    if (v.isNull())
        return {};
    switch (type) {
    case FieldType::Float:
        return floatText(v.toDouble());
    case FieldType::Integer:
    case FieldType::AutoInc:
        return QString::number(v.toLongLong());
    default:
        return v.toString();
    }
}

// Reads the common cases straight from the column; a value whose storage class does not suit the
// field's type, such as an integer in a Float field, falls through to displayText.
QString columnText(FieldType type, const ColumnValue &value)
{
    switch (value.type()) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        if (type != FieldType::Float)
            return QString::number(value.toInt64());
        break;
    case SQLITE_FLOAT:
        if (type == FieldType::Float)
            return floatText(value.toDouble());
        break;
    case SQLITE_TEXT:
        if (!isNumeric(type))
            return value.toText();
        break;
    }
    return displayText(type, value.toVariant());
}

} // namespace vordana::data
