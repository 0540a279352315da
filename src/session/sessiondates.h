#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

namespace vordana::session {

// A moment as a day count since 30 December 1899, with the time of day as
// the fraction.
double dayCount(const QDateTime &when);

// A date as text in the locale's short date format, for the ten-character
// date fields. The C locale has no short numeric format of its own in Qt
// ("12 Dec 2024" would be cut to "12 Dec 202"), so there the date is
// written as the C library writes it: month/day/year in two digits each.
QString shortDate(const QDate &date, const QLocale &locale = QLocale::system());

} // namespace vordana::session
