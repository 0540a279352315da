#include "coursefields.h"

#include "data/fieldnames.h"
#include "data/naming.h"
#include "data/table.h"
#include "base/error.h"
#include "base/messages.h"

namespace vordana::authoring {

QString coursePathOrNone(const QString &courseName)
{
    try {
        return data::naming::coursePathFor(courseName);
    } catch (const Error &) {
        return {};
    }
}

void formCoursePath(data::Table &courses, const QString &courseName)
{
    if (courses.state() == data::Table::State::Browse)
        courses.edit();
    courses.setString(field::Course_Path, coursePathOrNone(courseName));
}

bool finishNewCourse(data::Table &courses, const QString &courseName)
{
    if (courseName.isEmpty()) {
        Messages::error(QStringLiteral("Course name must be completed!"));
        return false;
    }
    formCoursePath(courses, courseName);
    courses.setString(field::Course_Name, courseName);
    courses.post();
    return true;
}

} // namespace vordana::authoring
