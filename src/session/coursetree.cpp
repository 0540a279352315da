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
    // show a course number as the same whole-number text. Within a course the
    // lessons keep the file's order, which the sort keeps for titles equal
    // but for letter case.
    QHash<QString, QStringList> lessonsOfCourse;
    lessonsOfCourse.reserve(courses.recordCount());
    QStringList *group = nullptr;
    QString groupNumber;
    lessons.readEveryRecord({field::Course_Number, field::Lesson_Title}, [&](const QStringList &lesson) {
        // A course's lessons mostly follow one another, so the group is
        // looked up once per run of equal numbers.
        if (!group || lesson.at(0) != groupNumber) {
            groupNumber = lesson.at(0);
            group = &lessonsOfCourse[groupNumber];
        }
        *group << lesson.at(1);
    });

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
    // Texts often come in order already (an index gives the courses so);
    // one look at each neighbour then spares the sort.
    const auto sort = [](auto begin, auto end, auto less) {
        if (!std::is_sorted(begin, end, less))
            std::stable_sort(begin, end, less);
    };
    for (CourseNode &course : tree)
        sort(course.lessons.begin(), course.lessons.end(), before);
    sort(tree.begin(), tree.end(), [&before](const CourseNode &a, const CourseNode &b) { return before(a.name, b.name); });
}

} // namespace vordana::session
