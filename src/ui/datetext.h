#pragma once

#include <QDate>
#include <QString>

namespace vordana::ui {

// A date as a person types it into a date box: month, day and a four-digit
// year, with slashes ("3/15/2010", "03/15/2010") or without ("03152010").
struct TypedDate {
    enum class Kind { Blank, Date, NotADate };
    Kind kind;
    QDate date; // valid only for Kind::Date
};

TypedDate parseTypedDate(const QString &text);

// How a date box shows a date: "MM/dd/yyyy", or empty for no date.
QString dateText(const QDate &date);

} // namespace vordana::ui
