/*
 * Answers questions that span both account tables by reading their stored rows through readAll.
 * AccountKey numbers come from the current record's number field. loginNameTaken compares trimmed,
 * case-folded names and skips the asking account. deleteRefusal and administratorClearRefusal
 * count the accounts able to manage the installation other than the one in question, and refuse
 * when none would remain.
 */
#include "accounts.h"

#include "data/fieldnames.h"
#include "data/table.h"

namespace vordana::people {

namespace {

QString sameName(const QString &loginName)
{
    // " Anna " and "ANNA" both become "anna", so they count as the same login name.
    return loginName.trimmed().toCaseFolded();
}

qint64 numberOf(const data::Table &t, const QString &numberField)
{
    // A closed table or a null number field gives -1.
    return t.isOpen() && !t.isNull(numberField) ? t.value(numberField).toLongLong() : -1;
}

// The stored records' fields, read without moving the cursor.
QList<QStringList> records(data::Table &t, const QStringList &fields)
{
    return t.isOpen() ? t.readAll(fields) : QList<QStringList>();
}

// Accounts other than the one left out that can manage the installation:
// every teacher, and every student marked Administrator.
int managersBesides(data::Table &students, data::Table &teachers, const AccountKey &leftOut)
{
    int count = 0;
    // Every teacher counts except the left-out one, matched by kind and number. With teachers 5
    // and 7, leftOut teacher 5 and no student administrators, the count is 1.
    for (const QStringList &r : records(teachers, {field::Teacher_Number}))
        if (!(leftOut.kind == AccountKey::Kind::Teacher && r[0].toLongLong() == leftOut.number))
            ++count;
    // The Administrator field is read as the text "T"; any other value is no mark.
    for (const QStringList &r : records(students, {field::Student_Number, field::Administrator}))
        if (r[1] == QLatin1String("T") &&
            !(leftOut.kind == AccountKey::Kind::Student && r[0].toLongLong() == leftOut.number))
            ++count;
    return count;
}

bool isManager(data::Table &students, const AccountKey &account)
{
    if (account.kind == AccountKey::Kind::Teacher)
        return true;
    // A student counts only if its stored row holds "T"; a number with no stored row gives false.
    for (const QStringList &r : records(students, {field::Student_Number, field::Administrator}))
        if (r[0].toLongLong() == account.number)
            return r[1] == QLatin1String("T");
    return false;
}

const QString lastManagerAdvice = QStringLiteral(
    "Without it nobody could manage students, teachers and lessons. Give another account administrator rights "
    "first.");

} // namespace

AccountKey currentStudent(const data::Table &students)
{
    return {AccountKey::Kind::Student, numberOf(students, field::Student_Number)};
}

AccountKey currentTeacher(const data::Table &teachers)
{
    return {AccountKey::Kind::Teacher, numberOf(teachers, field::Teacher_Number)};
}

bool loginNameTaken(data::Table &students, data::Table &teachers, const QString &loginName, const AccountKey &self)
{
    const QString wanted = sameName(loginName);
    auto takenIn = [&](data::Table &t, const QString &numberField, AccountKey::Kind kind) {
        for (const QStringList &r : records(t, {field::Login_Name, numberField}))
            if (sameName(r[0]) == wanted && !(self.kind == kind && r[1].toLongLong() == self.number))
                return true;
        return false;
    };
    return takenIn(students, field::Student_Number, AccountKey::Kind::Student) ||
           takenIn(teachers, field::Teacher_Number, AccountKey::Kind::Teacher);
}

QString loginNameTakenMessage(const QString &loginName)
{
    return QStringLiteral("The login name '%1' is already used by another student or teacher. "
                          "Type a different login name.")
        .arg(loginName.trimmed());
}

QString deleteRefusal(data::Table &students, data::Table &teachers, const AccountKey &account,
                      const AccountKey &loggedIn)
{
    // The number check keeps two unposted keys, both -1, from matching each other.
    if (account.number >= 0 && account == loggedIn)
        return QStringLiteral("You are logged in with this account, so it cannot be deleted. "
                              "Log in with another administrator account to delete it.");
    // Both conditions are needed: a non-manager may always go, and a manager may go while another
    // manager remains.
    if (account.number >= 0 && isManager(students, account) && managersBesides(students, teachers, account) == 0)
        return QStringLiteral("This is the last account with administrator rights, so it cannot be deleted. ") +
               lastManagerAdvice;
    return QString();
}

QString administratorClearRefusal(data::Table &students, data::Table &teachers, qint64 studentNumber)
{
    // For an unposted student (-1), no stored row is left out, so every stored manager counts.
    if (managersBesides(students, teachers, {AccountKey::Kind::Student, studentNumber}) == 0)
        return QStringLiteral("This is the last account with administrator rights, so it keeps its "
                              "Administrator mark. ") +
               lastManagerAdvice;
    return QString();
}

} // namespace vordana::people
