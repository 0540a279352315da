/*
 * Converts between the text in a date box and QDate. Parsing accepts blank text, month/day/year
 * with slashes, or eight bare digits.
 */
#include "datetext.h"

#include <QRegularExpression>

namespace vordana::ui {

TypedDate parseTypedDate(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {TypedDate::Kind::Blank, {}};
    static const QRegularExpression withSlashes(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    // Without slashes, month and day need two digits each, so "3152010" is not a date.
    static const QRegularExpression digitsOnly(QStringLiteral("^(\\d{2})(\\d{2})(\\d{4})$"));
    QRegularExpressionMatch m = withSlashes.match(t);
    if (!m.hasMatch())
        m = digitsOnly.match(t);
    if (!m.hasMatch())
        return {TypedDate::Kind::NotADate, {}};
    // Impossible dates such as 02/30/2010 give an invalid QDate and count as NotADate.
    const QDate date(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
    if (!date.isValid())
        return {TypedDate::Kind::NotADate, {}};
    return {TypedDate::Kind::Date, date};
}

QString dateText(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

} // namespace vordana::ui
