#include "coursetree.h"

#include "data/fieldnames.h"
#include "data/table.h"

#include <QCollator>
#include <QHash>

#include <algorithm>

namespace vordana::session {

QList<CourseNode> readCourseTree(data::Table &courses, data::Table &lessons,
                                 const std::function<void(int recNo)> &atCourse)
{
    // All lessons in one read of the lesson file, whatever the lesson
    // cursor's master link shows: moving the course cursor would re-read the
    // linked lessons once per course. Grouped by course number; both tables
    // show a course number as the same whole-number text. The order within a
    // course does not matter: the titles are sorted, and equal titles look
    // the same.
    QHash<QString, QStringList> lessonsOfCourse;
    QStringList *group = nullptr;
    const QString *groupNumber = nullptr;
    const QList<QStringList> lessonRows = lessons.readEveryRecord({field::Course_Number, field::Lesson_Title});
    for (const QStringList &row : lessonRows) {
        // A course's lessons mostly follow one another, so the group is
        // looked up once per run of equal numbers.
        if (!groupNumber || row.at(0) != *groupNumber) {
            groupNumber = &row.at(0);
            group = &lessonsOfCourse[*groupNumber];
        }
        *group << row.at(1);
    }

    // The courses are read without moving their cursor either; the n-th row
    // is the course at record number n.
    const QList<QStringList> courseRows = courses.readAll({field::Course_Number, field::Course_Name});
    QList<CourseNode> tree;
    tree.reserve(courseRows.size());
    for (int i = 0; i < courseRows.size(); ++i) {
        atCourse(i + 1);
        tree << CourseNode{courseRows[i].at(1), lessonsOfCourse.value(courseRows[i].at(0))};
    }
    return tree;
}

void sortCourseTree(QList<CourseNode> &tree)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const auto before = [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; };
    for (CourseNode &course : tree)
        std::stable_sort(course.lessons.begin(), course.lessons.end(), before);
    std::stable_sort(tree.begin(), tree.end(),
                     [&before](const CourseNode &a, const CourseNode &b) { return before(a.name, b.name); });
}

} // namespace vordana::session
