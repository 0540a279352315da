/*
 * Derives and checks a course's fields. coursePathOrNone turns a naming error into an empty folder
 * name. formCoursePath writes that folder into the current record. courseFault reads every course
 * through the table to find name or folder clashes. finishNewCourse chains these for the wizard:
 * folder, name, check, then post.
 */
#include "coursefields.h"

#include "fieldrules.h"

#include "data/fieldnames.h"
#include "data/naming.h"
#include "data/table.h"
#include "base/error.h"
#include "base/messages.h"

namespace vordana::authoring {

QString coursePathOrNone(const QString &courseName)
{
    // coursePathFor signals a name that yields no folder by throwing Error; that case becomes an
    // empty path.
    try {
        return data::naming::coursePathFor(courseName);
    } catch (const Error &) {
        return {};
    }
}

void formCoursePath(data::Table &courses, const QString &courseName)
{
    // Only a record in Browse is switched to edit; a record already in Insert or Edit is written
    // as it is.
    if (courses.state() == data::Table::State::Browse)
        courses.edit();
    courses.setString(field::Course_Path, coursePathOrNone(courseName));
}

QString courseFault(data::Table &courses)
{
    const QString name = courses.asString(field::Course_Name);
    if (QString fault = fieldrules::courseName(name); !fault.isEmpty())
        return fault;
    const bool adding = courses.state() == data::Table::State::Insert;
    // The folder is filled only for a new record whose path is still blank, so a stored course
    // keeps the folder it has.
    if (adding && data::naming::isBlank(courses.asString(field::Course_Path)))
        courses.setString(field::Course_Path, coursePathOrNone(name));
    const QString folder = courses.asString(field::Course_Path);
    const double own = courses.asFloat(field::Course_Number);
    QString fault;
    courses.readEveryRecord({field::Course_Number, field::Course_Name, field::Course_Path},
                            [&](const QStringList &other) {
                                // Once a fault is found, every later record is skipped. When
                                // editing, the course's own record is skipped by matching its
                                // number; when adding, no record is skipped. A folder clash counts
                                // only when adding, and both comparisons ignore letter case, so
                                // "Spanish" clashes with "spanish".
                                if (!fault.isEmpty() || (!adding && other.at(0).toDouble() == own))
                                    return;
                                if (other.at(1).compare(name, Qt::CaseInsensitive) == 0)
                                    fault = QStringLiteral("There is already a course named \"%1\". Please give "
                                                           "this course another name: two courses named alike "
                                                           "would share one folder of lessons.")
                                                .arg(other.at(1));
                                else if (adding && other.at(2).compare(folder, Qt::CaseInsensitive) == 0)
                                    fault = QStringLiteral("The course \"%1\" already keeps its lessons in the "
                                                           "folder \"%2\", which the name \"%3\" would use too. "
                                                           "Please give this course another name.")
                                                .arg(other.at(1), other.at(2), name);
                            });
    return fault;
}

bool finishNewCourse(data::Table &courses, const QString &courseName)
{
    // The folder is formed before the name is set and before the check, so courseFault sees the
    // folder already filled.
    formCoursePath(courses, courseName);
    courses.setString(field::Course_Name, courseName);
    if (const QString fault = courseFault(courses); !fault.isEmpty()) {
        Messages::error(fault);
        return false;
    }
    courses.post();
    return true;
}

} // namespace vordana::authoring
