#pragma once

#include <QDate>
#include <QDateTime>

namespace vordana::shell {

// The question asked when the last update check is more than 30 days ago.
extern const char *const updateReminderQuestion;

// True when now minus the last check (an invalid date counts as day zero,
// 30 December 1899) is more than 30 days.
bool updateReminderDue(const QDate &lastCheck, const QDateTime &now);

} // namespace vordana::shell
