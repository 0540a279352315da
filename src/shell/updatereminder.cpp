#include "updatereminder.h"

namespace vordana::shell {

bool updateReminderDue(const QDate &lastCheck, const QDateTime &now)
{
    // Calendar arithmetic on days and time of day, so a change of daylight
    // saving time in between does not move the edge by an hour.
    const QDate dayZero(1899, 12, 30);
    const qint64 dayMs = qint64(24) * 60 * 60 * 1000;
    const qint64 elapsed = (lastCheck.isValid() ? lastCheck : dayZero).daysTo(now.date()) * dayMs +
                           now.time().msecsSinceStartOfDay();
    return elapsed > 30 * dayMs;
}

} // namespace vordana::shell
