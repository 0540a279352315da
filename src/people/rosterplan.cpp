/*
 * Checks roster rows against what the installation already holds and, once the user agrees, writes
 * the accepted rows as students. rosterContext gathers login names, grades and teacher login names
 * from the tables. planRoster compares every row with them through case-folded keys and sorts the
 * row into toAdd or skipped, collecting every reason it fails. addRoster then appends each planned
 * student through a cursor inside one batch, and names its result table from the number the post
 * assigns.
 */
#include "rosterplan.h"

#include "loginname.h"

#include "base/error.h"
#include "data/batch.h"
#include "data/fieldnames.h"
#include "data/naming.h"
#include "data/table.h"
#include "data/tables.h"
#include "ui/datetext.h"

#include <QHash>
#include <QSet>

namespace vordana::people {

namespace {

// Trimmed and case-folded, so " Grade 5" and "grade 5" compare equal.
QString key(const QString &text)
{
    return text.trimmed().toCaseFolded();
}

// Maps each text's key to the text as stored.
QHash<QString, QString> byKey(const QStringList &texts)
{
    // For duplicate keys the first spelling is kept.
    QHash<QString, QString> map;
    for (const QString &t : texts)
        if (!map.contains(key(t)))
            map.insert(key(t), t);
    return map;
}

QStringList column(data::Table &t, const QString &field)
{
    QStringList values;
    // A table that is not open contributes no values rather than failing.
    if (t.isOpen())
        for (const QStringList &r : t.readAll({field}))
            values << r[0];
    return values;
}

// Why a value does not fit its field of the student table; empty when it does.
QString tooLong(const QString &value, const QString &field, const QString &what)
{
    // The width comes from the student table's definition, not from the open table; for a width of
    // 15 and an 18-character first name this gives "the first name has 18 characters, but only 15
    // fit".
    const int width = data::tables::students().field(field)->size;
    if (value.size() <= width)
        return QString();
    return QStringLiteral("the %1 has %2 characters, but only %3 fit").arg(what).arg(value.size()).arg(width);
}

} // namespace

RosterContext rosterContext(data::Table &students, data::Table &teachers, data::Table &grades)
{
    // Teacher login names appear twice: among the names in use, so that no student takes one, and
    // on their own, to check the Teacher column.
    return {column(students, field::Login_Name) + column(teachers, field::Login_Name),
            column(grades, field::Grade_Name), column(teachers, field::Login_Name)};
}

RosterPlan planRoster(const QList<RosterRow> &rows, const RosterContext &context)
{
    const QHash<QString, QString> grades = byKey(context.grades);
    const QHash<QString, QString> teachers = byKey(context.teacherLoginNames);
    QSet<QString> inUse;
    for (const QString &name : context.loginNamesInUse)
        inUse.insert(key(name));
    QHash<QString, int> firstLineOf; // login names this roster gives, by row

    RosterPlan plan;
    for (const RosterRow &row : rows) {
        QStringList reasons;
        if (row.extraValues)
            reasons << QStringLiteral("more values than the first line has columns");
        if (row.firstName.isEmpty())
            reasons << QStringLiteral("no first name");
        if (row.lastName.isEmpty())
            reasons << QStringLiteral("no last name");
        if (row.lastLine > row.line)
            reasons << QStringLiteral("a quoted value runs over lines %1 to %2").arg(row.line).arg(row.lastLine);
        for (const QString &why : {tooLong(row.firstName, field::First_Name, QStringLiteral("first name")),
                                   tooLong(row.initial, field::Initial, QStringLiteral("initial")),
                                   tooLong(row.lastName, field::Last_Name, QStringLiteral("last name"))})
            if (!why.isEmpty())
                reasons << why;
        // The login name is formed even when a name is missing, but it is checked only when both
        // names are there.
        const QString loginName = MakeLoginName(row.firstName, row.lastName);
        if (!row.firstName.isEmpty() && !row.lastName.isEmpty()) {
            // A name already stored is reported ahead of a duplicate within the file, and only one
            // of the two reasons is given.
            if (inUse.contains(key(loginName)))
                reasons << QStringLiteral("the login name '%1' is already in use").arg(loginName);
            else if (firstLineOf.contains(key(loginName)))
                reasons << QStringLiteral("the login name '%1' is in the file twice (line %2 gets it)")
                               .arg(loginName)
                               .arg(firstLineOf.value(key(loginName)));
        }
        if (!row.grade.isEmpty() && !grades.contains(key(row.grade)))
            reasons << QStringLiteral("there is no grade '%1'").arg(row.grade);
        if (!row.teacher.isEmpty() && !teachers.contains(key(row.teacher)))
            reasons << QStringLiteral("there is no teacher with the login name '%1'").arg(row.teacher);
        const ui::TypedDate date = ui::parseTypedDate(row.birthDate);
        // Only a value that cannot be read as a date is refused; any other result that is not a
        // date leaves the birth date null.
        if (date.kind == ui::TypedDate::Kind::NotADate)
            reasons << QStringLiteral("'%1' is not a date as MM/DD/YYYY").arg(row.birthDate);

        if (!reasons.isEmpty()) {
            // Trimming keeps a missing first or last name from leaving a stray space.
            plan.skipped << RosterSkip{row.line, (row.firstName + QLatin1Char(' ') + row.lastName).trimmed(),
                                       reasons.join(QStringLiteral("; "))};
            continue;
        }
        // Only rows that are added claim their login name, so when the first row with a name is
        // skipped for another reason, a later row with the same name can still be added.
        firstLineOf.insert(key(loginName), row.line);
        // Grade and teacher are stored as the tables spell them, found through the key.
        // loginNameCut compares with the first name, a space and the last name: for "Christopher"
        // and "Montgomery" that is 22 characters, so any shorter login name counts as cut.
        plan.toAdd << RosterStudent{row.line,
                                    row.firstName,
                                    row.initial,
                                    row.lastName,
                                    loginName,
                                    grades.value(key(row.grade)),
                                    teachers.value(key(row.teacher)),
                                    date.kind == ui::TypedDate::Kind::Date ? date.date : QDate(),
                                    loginName.size() < row.firstName.size() + 1 + row.lastName.size()};
    }
    return plan;
}

QList<qint64> addRoster(data::Table &students, const RosterPlan &plan, const RosterProgress &progress)
{
    QList<qint64> added;
    try {
        // The batch is committed only after every student is posted; an Error before that leaves
        // it uncommitted, and the header's contract says none of them is then stored.
        data::Batch batch(students);
        for (const RosterStudent &s : plan.toAdd) {
            // Progress is reported before each append with the count so far, so a progress
            // function that throws stops the import before that student is added.
            if (progress)
                progress(added.size());
            students.append();
            students.setString(field::First_Name, s.firstName);
            students.setString(field::Initial, s.initial);
            students.setString(field::Last_Name, s.lastName);
            students.setString(field::Login_Name, s.loginName);
            students.setString(field::Grade_Name, s.grade);
            students.setString(field::Teacher, s.teacher);
            if (s.birthDate.isValid())
                students.setDate(field::Birth_DateTime, s.birthDate);
            // Student_Number is read only after the post, and the result table name derived from
            // it needs a second edit and post of the same record.
            students.post();
            const qint64 number = students.value(field::Student_Number).toLongLong();
            added << number;
            students.edit();
            students.setString(field::Result_Fname, data::naming::resultFnameFor(number));
            students.post();
        }
        // This last call comes with the full count just before the commit.
        if (progress)
            progress(added.size());
        batch.commit();
    } catch (const Error &e) {
        throw Error(QStringLiteral("No student was added from the roster: %1").arg(e.text()));
    }
    return added;
}

} // namespace vordana::people
