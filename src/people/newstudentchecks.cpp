/*
 * Returns the message for the first check that fails, an empty string when all pass: a busy
 * assistant comes before the first, last and login name.
 */
#include "newstudentchecks.h"

namespace vordana::people {

QString finishRefusal(const NewStudentEntries &entries)
{
    if (entries.assistantBusy)
        return QStringLiteral("Merlin is not finished!");
    if (entries.firstName.isEmpty())
        return QStringLiteral("First name must be completed!");
    if (entries.lastName.isEmpty())
        return QStringLiteral("Last name must be completed!");
    if (entries.loginName.isEmpty())
        return QStringLiteral("Login name must be completed!");
    return QString();
}

} // namespace vordana::people
