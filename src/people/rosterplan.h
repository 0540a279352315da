#pragma once

#include "rostercsv.h"

#include <QDate>
#include <QStringList>

namespace vordana::data {
class Table;
}

// What importing a roster will do, worked out before anything is written,
// and the import itself.
namespace vordana::people {

struct RosterStudent {
    int line = 0;
    QString firstName;
    QString initial;
    QString lastName;
    QString loginName;
    QString grade;   // as the grade table spells it; empty for none
    QString teacher; // the teacher's login name as stored; empty for none
    QDate birthDate; // null for none
};

struct RosterSkip {
    int line = 0;
    QString name; // first and last name as the roster has them
    QString reason;
};

struct RosterPlan {
    QList<RosterStudent> toAdd;
    QList<RosterSkip> skipped;
};

// What the plan checks the rows against.
struct RosterContext {
    QStringList loginNamesInUse; // of every student and teacher
    QStringList grades;
    QStringList teacherLoginNames;
};

// Reads the context from the installation's tables without moving them.
RosterContext rosterContext(data::Table &students, data::Table &teachers, data::Table &grades);

// Every row either becomes a student, with the login name the New Student
// Wizard would form, or is skipped with every reason that applies. A login
// name that several rows would get goes to the first of them only.
RosterPlan planRoster(const QList<RosterRow> &rows, const RosterContext &context);

// Adds the planned students through the cursor, each with its result table
// named as the New Student Wizard names it, and returns their numbers. The
// students are stored together, in one durable transaction: when one cannot
// be stored, none is, and an Error says so and why.
QList<qint64> addRoster(data::Table &students, const RosterPlan &plan);

} // namespace vordana::people
