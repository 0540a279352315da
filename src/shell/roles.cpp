/*
 * Decides from the login type and a student's Administrator flag whether the user is a teacher or
 * administrator, whether any such account exists, and which title and menu visibility the main
 * window gets.
 */
#include "roles.h"

#include "data/fieldnames.h"
#include "data/table.h"

namespace vordana::shell {

bool isTeacherOrAdministrator(LoginType type, const QString &administratorFlag)
{
    // Only the exact flag "T" counts, so "t" or " T" leave a student a student.
    return type == LoginType::Teacher || administratorFlag == QLatin1String("T");
}

bool administratorExists(data::Table &students, data::Table &teachers)
{
    if (teachers.isOpen() && !teachers.isEmpty())
        return true;
    if (!students.isOpen())
        return false;
    // Each record holds only the one column asked for, so record[0] is that student's
    // Administrator flag.
    for (const QStringList &record : students.readAll({field::Administrator}))
        if (isTeacherOrAdministrator(LoginType::Student, record[0]))
            return true;
    return false;
}

Role roleAfterLogin(LoginType type, const QString &studentLogin, const QString &administratorFlag,
                    const QString &teacherLogin)
{
    const QString prefix = QStringLiteral("Vordana - Login Name: ");
    // A teacher login x gives "Vordana - Login Name: x - Teacher"; the student login and flag are
    // then ignored.
    if (type == LoginType::Teacher)
        return {prefix + teacherLogin + QStringLiteral(" - Teacher"), true};
    if (administratorFlag == QLatin1String("T"))
        return {prefix + studentLogin + QStringLiteral(" - Administrator"), true};
    return {prefix + studentLogin + QStringLiteral(" - Student"), false};
}

} // namespace vordana::shell
