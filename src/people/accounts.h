#pragma once

#include <QString>

namespace vordana::data {
class Table;
}

// Rules that hold across both account tables: one login name belongs to one
// account, and the installation always keeps someone who can manage it.
namespace vordana::people {

// One account: a student or a teacher record, known by its number; a new
// record that has not been posted yet has the number -1.
struct AccountKey {
    enum class Kind { Student, Teacher };
    Kind kind = Kind::Student;
    qint64 number = -1;
    bool operator==(const AccountKey &) const = default;
};

// The number of the table's current record as an account key (-1 while a
// new record is pending).
AccountKey currentStudent(const data::Table &students);
AccountKey currentTeacher(const data::Table &teachers);

// Whether an account other than self already has the login name, letter case
// and surrounding blanks ignored. Both tables are read as stored; their
// cursors do not move. A table that is not open counts as empty.
bool loginNameTaken(data::Table &students, data::Table &teachers, const QString &loginName, const AccountKey &self);
QString loginNameTakenMessage(const QString &loginName);

// What stops deleting an account: the account the user is logged in with,
// or the last account that can manage the installation (a teacher or a
// student marked Administrator). Empty when the account may go.
QString deleteRefusal(data::Table &students, data::Table &teachers, const AccountKey &account,
                      const AccountKey &loggedIn);
// What stops a student account losing its Administrator mark: being the last
// account that can manage the installation. Empty when it may.
QString administratorClearRefusal(data::Table &students, data::Table &teachers, qint64 studentNumber);

} // namespace vordana::people
