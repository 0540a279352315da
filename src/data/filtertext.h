#pragma once

#include <QList>
#include <QString>

namespace vordana::data {

struct FilterTerm {
    QString field;
    QString value;
};

// Reads filter text of the form  Field = 'value' AND Other = 'value'.
// A quote inside a value is written twice. Throws Error on any other form.
QList<FilterTerm> parseFilterText(const QString &text);

} // namespace vordana::data
