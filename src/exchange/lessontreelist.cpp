/*
 * Builds the export's course tree from the installation's course and lesson tables. Lessons are
 * grouped by course number in one pass, then each course takes its group, and both levels are
 * sorted with the locale's comparison.
 */
#include "lessontreelist.h"

#include "data/fieldnames.h"
#include "data/paths.h"
#include "data/table.h"
#include "data/tables.h"

#include <QHash>

#include <algorithm>

namespace vordana::exchange {

QList<TreeCourse> lessonTreeOf(const QString &root)
{
    data::Table courses, lessons;
    courses.setTableName(paths::find(paths::join(root, data::tables::courses().fileName)));
    lessons.setTableName(paths::find(paths::join(root, data::tables::lessons().fileName)));
    lessons.setIndexFieldNames(field::Course_Number);
    courses.open();
    lessons.open();
    // The lessons grouped once by course number, as numbers (an empty one
    // counts as 0), each group in the lesson table's order; + 0.0 makes -0
    // the same key as 0.
    QHash<double, QStringList> lessonsOfCourse;
    for (const QStringList &lesson : lessons.readAll({field::Course_Number, field::Lesson_Title}))
        lessonsOfCourse[lesson.at(0).toDouble() + 0.0] << lesson.at(1);
    QList<TreeCourse> tree;
    for (const QStringList &course : courses.readAll({field::Course_Number, field::Course_Name})) {
        // A course with no lessons gets an empty list from value(). Numbers are compared as
        // doubles, so a course stored as "3" matches lessons stored as "3.0".
        TreeCourse c{course.at(1), lessonsOfCourse.value(course.at(0).toDouble() + 0.0)};
        // stable_sort keeps titles that compare equal in the order they were read.
        std::stable_sort(c.lessonTitles.begin(), c.lessonTitles.end(),
                         [](const QString &a, const QString &b) { return QString::localeAwareCompare(a, b) < 0; });
        tree << c;
    }
    // Courses are sorted only after the loop, and stably, so courses with equal names keep the
    // course table's order.
    std::stable_sort(tree.begin(), tree.end(), [](const TreeCourse &a, const TreeCourse &b) {
        return QString::localeAwareCompare(a.name, b.name) < 0;
    });
    return tree;
}

} // namespace vordana::exchange
