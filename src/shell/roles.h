#pragma once

#include <QString>

namespace vordana::data {
class Table;
}

namespace vordana::shell {

enum class LoginType { Student = 0, Teacher = 1 };

// What the logged-in user may see: teachers and administrators (students
// whose Administrator flag is "T") get the Administration menu and the test
// results.
struct Role {
    QString title;
    bool administratorVisibility = false;
};

bool isTeacherOrAdministrator(LoginType type, const QString &administratorFlag);

// Whether someone can log in to administer the installation: any teacher,
// or a student whose Administrator flag is "T". A table that is not open
// counts as empty. The cursors do not move.
bool administratorExists(data::Table &students, data::Table &teachers);

// The main window's title and visibility after a login.
Role roleAfterLogin(LoginType type, const QString &studentLogin, const QString &administratorFlag,
                    const QString &teacherLogin);

} // namespace vordana::shell
