/*
 * Turns session records into practice and test percentage series for the progress chart, reading
 * each row's columns at the positions progressFields lists.
 */
#include "progress.h"

#include "data/fieldnames.h"

#include <QDateTime>

#include <algorithm>

namespace vordana::results {
namespace {

// Session times are days since 30 December 1899 with the time of day as the
// fraction.
qint64 msecsSince1970(double dayCount)
{
    static const QDateTime dayZero(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    // Day 25569 gives 0, the start of 1970; adding 0.5 before truncating rounds a non-negative sum
    // to the nearest millisecond.
    return dayZero.toMSecsSinceEpoch() + qint64(dayCount * 86400000.0 + 0.5);
}

} // namespace

QStringList progressFields()
{
    return {field::Last_Accessed, field::Test_Mode,     field::Test_Size,  field::Last_Pract_Correct,
            field::Last_Test_Correct, field::Pract_Rounds, field::Test_Rounds};
}

Progress progressFrom(const QList<QStringList> &rows)
{
    Progress p;
    for (const QStringList &r : rows) {
        const double size = r.value(2).toDouble();
        const bool test = r.value(1) == QLatin1String("T");
        // A missing column reads as 0, so the row is skipped; any mode other than T counts as
        // practice. With size 20 and 15 right, the point's y is 75.
        const double rounds = r.value(test ? 6 : 5).toDouble();
        if (size <= 0 || rounds <= 0)
            continue;
        const double right = r.value(test ? 4 : 3).toDouble();
        const double percent = std::clamp(100.0 * right / size, 0.0, 100.0);
        (test ? p.test : p.practice) << QPointF(double(msecsSince1970(r.value(0).toDouble())), percent);
    }
    for (QList<QPointF> *series : {&p.practice, &p.test})
        std::stable_sort(series->begin(), series->end(),
                         [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); });
    return p;
}

} // namespace vordana::results
