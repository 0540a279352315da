/*
 * Deletes the current student or teacher record after checks and a confirmation. Both functions
 * first discard a pending insert and then stop on an empty table. Next they take the refusal from
 * deleteRefusal and the user's answer through mayDelete. Only then do they cancel any pending edit
 * and remove the record; the student path may also remove the student's result table.
 */
#include "accountremoval.h"

#include "base/error.h"
#include "base/messages.h"
#include "data/fieldnames.h"
#include "data/naming.h"
#include "data/table.h"
#include "data/tablelocation.h"

namespace vordana::people {

namespace {

// The checks and the first question; true when the record may go.
bool mayDelete(data::Table &account, const QString &refusal, const QString &what)
{
    // A non-empty refusal is shown, and no question is asked.
    if (!refusal.isEmpty()) {
        Messages::error(refusal);
        return false;
    }
    return Messages::askYesNo(Messages::Icon::Confirmation,
                              QStringLiteral("Delete the %1 '%2'?").arg(what, account.asString(field::Login_Name)));
}

} // namespace

bool deleteCurrentStudent(data::Table &students, data::Table &teachers, const AccountKey &loggedIn,
                          const QString &rootDirectory)
{
    if (students.state() == data::Table::State::Insert) {
        students.cancel();
        return true;
    }
    if (students.isEmpty())
        return false;
    const AccountKey account = currentStudent(students);
    if (!mayDelete(students, deleteRefusal(students, teachers, account, loggedIn), QStringLiteral("student")))
        return false;
    // The file name is read before the record is removed, while its field still holds it.
    const QString resultFile = data::naming::resultTableFile(rootDirectory, students.asString(field::Result_Fname));
    const bool withResults =
        !resultFile.isEmpty() && data::tableExists(QString(), resultFile) &&
        Messages::askYesNo(Messages::Icon::Confirmation, QStringLiteral("Also delete this student's results?"));
    // Discards unposted edits, so the removal acts on the stored record.
    students.cancel();
    students.remove();
    if (withResults) {
        // The student record is already removed at this point, so a failure here cannot undo it;
        // the caller gets an Error saying the record went and the results stayed.
        try {
            data::removeTable(resultFile);
        } catch (const Error &e) {
            throw Error(QStringLiteral("The student was deleted, but the results could not be deleted: %1 Delete "
                                       "them by hand if they are no longer needed.")
                            .arg(e.text()));
        }
    }
    return true;
}

bool deleteCurrentTeacher(data::Table &teachers, data::Table &students, const AccountKey &loggedIn)
{
    if (teachers.state() == data::Table::State::Insert) {
        teachers.cancel();
        return true;
    }
    if (teachers.isEmpty())
        return false;
    if (!mayDelete(teachers, deleteRefusal(students, teachers, currentTeacher(teachers), loggedIn),
                   QStringLiteral("teacher")))
        return false;
    teachers.cancel();
    teachers.remove();
    return true;
}

} // namespace vordana::people
