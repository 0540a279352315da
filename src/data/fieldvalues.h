#pragma once

#include "tabledef.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace vordana::data {

class ColumnValue;

// How a field's value is kept in its column, and how it reads back: texts
// cut to the field's width, numbers as numbers, dates as ISO text; an empty
// value is stored as NULL.

bool isNumeric(FieldType type);

// The value as the field's column keeps it; throws vordana::Error when it is
// no value of the field's type.
QVariant storedValue(const FieldDef &field, const QVariant &value);

// A stored value as the program reads it: a QString, a double, an int or a
// QDate by the field's type (an empty text for an empty string field).
QVariant fieldValue(FieldType type, const QVariant &stored);

// A stored value as text: a Float with up to 15 significant digits.
QString displayText(FieldType type, const QVariant &stored);

// The same text read straight from a column, without a QVariant for the
// values a field of its type holds.
QString columnText(FieldType type, const ColumnValue &value);

} // namespace vordana::data
