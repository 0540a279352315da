#pragma once

#include <QString>

namespace vordana::data {
class Table;
}

namespace vordana::authoring {

// The course directory's name for a course name: the name without the
// characters a file name may not hold. A name that leaves nothing, or a
// name starting with a dot (which would hide the folder or leave lessons/),
// gives no directory: the course's word files then lie directly in lessons/.
QString coursePathOrNone(const QString &courseName);

// Leaving the Course Name box: the record goes into edit mode if needed and
// gets the directory name formed from the box's text.
void formCoursePath(data::Table &courses, const QString &courseName);

// The New Course Wizard's Finish: refuses an empty name through the message
// service, else forms the directory name and posts. Returns whether it posted.
bool finishNewCourse(data::Table &courses, const QString &courseName);

} // namespace vordana::authoring
