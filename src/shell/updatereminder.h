#pragma once

#include <QDate>
#include <QDateTime>

namespace vordana::shell {

// Whether an update check is due: now minus the last check (an invalid date
// counts as day zero, 30 December 1899) is more than 30 days.
bool updateReminderDue(const QDate &lastCheck, const QDateTime &now);

} // namespace vordana::shell
