#include "coursetree.h"

#include "data/fieldnames.h"
#include "data/table.h"

#include <QCollator>

#include <algorithm>

namespace vordana::session {

QList<CourseNode> readCourseTree(data::Table &courses, data::Table &lessons,
                                 const std::function<void(int recNo)> &atCourse)
{
    const QString courseNumber = field::Course_Number;
    QList<CourseNode> tree;
    for (courses.first(); !courses.eof(); courses.next()) {
        atCourse(courses.recNo());
        CourseNode node{courses.asString(field::Course_Name), {}};
        const double number = courses.asFloat(courseNumber);
        for (lessons.first(); !lessons.eof(); lessons.next()) {
            if (lessons.asFloat(courseNumber) == number)
                node.lessons << lessons.asString(field::Lesson_Title);
        }
        tree << node;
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
