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

// What is wrong with the course at the table's current record before it is
// posted, or an empty text. The name follows its field rule and no other
// course has it, whatever the letter case. A new course gets its folder
// here when it has none yet, and no other course may keep its lessons in
// that folder: two courses sharing one folder would share word files. A
// course already stored keeps its folder, as renaming never moves it.
QString courseFault(data::Table &courses);

// The New Course Wizard's Finish: refuses what courseFault() refuses
// through the message service, else posts. Returns whether it posted.
bool finishNewCourse(data::Table &courses, const QString &courseName);

} // namespace vordana::authoring
