#pragma once

#include <QString>

// What a user who may not exchange lessons is told, for each kind of
// exchange. Lessons are exchanged by teachers and administrators only.
namespace vordana::exchange {

inline QString exchangeRefusal()
{
    return QStringLiteral("Only a teacher or an administrator can import or export lessons.");
}
inline QString importRefusal()
{
    return QStringLiteral("Only a teacher or an administrator can import lessons.");
}
inline QString exportRefusal()
{
    return QStringLiteral("Only a teacher or an administrator can export lessons.");
}
inline QString internetLessonsRefusal()
{
    return QStringLiteral("Only a teacher or an administrator can get lessons from the Internet.");
}
inline QString submissionRefusal()
{
    return QStringLiteral("Only a teacher or an administrator can submit lessons.");
}

} // namespace vordana::exchange
