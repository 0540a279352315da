#pragma once

#include "rostercsv.h"

#include <QDate>
#include <QStringList>

#include <functional>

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
    bool loginNameCut = false; // first and last name are longer than a login name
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
// Wizard would form, or is skipped with every reason that applies: among
// them a value longer than its field (nothing is cut without a word) and a
// quoted value over several lines. A login name that several rows would get
// goes to the first of them only.
RosterPlan planRoster(const QList<RosterRow> &rows, const RosterContext &context);

// Told the number of students added so far before each student, and once
// more with all of them before they are stored. Whatever it throws stops
// the import, which then stores nothing.
using RosterProgress = std::function<void(qsizetype added)>;

// Adds the planned students through the cursor, each with its result table
// named as the New Student Wizard names it, and returns their numbers. The
// students are stored together, in one durable transaction: when one cannot
// be stored, none is, and an Error says so and why.
QList<qint64> addRoster(data::Table &students, const RosterPlan &plan, const RosterProgress &progress = {});

} // namespace vordana::people
