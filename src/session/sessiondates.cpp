/*
 * Converts dates to a fractional day count and to a short date text.
 */
#include "sessiondates.h"

namespace vordana::session {

double dayCount(const QDateTime &when)
{
    const double msPerDay = 24.0 * 60 * 60 * 1000;
    // Whole days since the fixed base date plus the fraction of the day: noon two days after the
    // base gives 2.5.
    return double(QDate(1899, 12, 30).daysTo(when.date())) + when.time().msecsSinceStartOfDay() / msPerDay;
}

QString shortDate(const QDate &date, const QLocale &locale)
{
    // The C locale gets a fixed month/day/year form with two-digit years.
    if (locale.language() == QLocale::C)
        return date.toString(QStringLiteral("MM/dd/yy"));
    return locale.toString(date, QLocale::ShortFormat);
}

} // namespace vordana::session
