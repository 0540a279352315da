#include "coursetree.h"

#include "data/fieldnames.h"
#include "data/table.h"

#include <QCollator>
#include <QHashFunctions>

#include <algorithm>
#include <unordered_map>

namespace vordana::session {
namespace {

// Course numbers are short texts from the school's own files. Qt's seeded
// string hash costs many times the rest of a lookup here, so the groups are
// found through the plain one.
struct PlainTextHash {
    size_t operator()(const QString &text) const noexcept { return qHash(text, 0); }
};

} // namespace

QList<CourseNode> readCourseTree(data::Table &courses, data::Table &lessons,
                                 const std::function<void(int recNo)> &atCourse)
{
    // All lessons in one read of the lesson file, whatever the lesson
    // cursor's master link shows: moving the course cursor would re-read the
    // linked lessons once per course. Grouped by course number; both tables
    // show a course number as the same whole-number text. Within a course the
    // lessons keep the file's order, which the sort keeps for titles equal
    // but for letter case.
    std::unordered_map<QString, QStringList, PlainTextHash> lessonsOfCourse;
    lessonsOfCourse.reserve(std::size_t(courses.recordCount()));
    QStringList *group = nullptr;
    QString groupNumber;
    lessons.readEveryRecord({field::Course_Number, field::Lesson_Title}, [&](const QStringList &lesson) {
        // A course's lessons mostly follow one another, so the group is
        // looked up once per run of equal numbers, and starts with room for
        // as many lessons as the group before.
        if (!group || lesson.at(0) != groupNumber) {
            const qsizetype lastSize = group ? group->size() : 0;
            groupNumber = lesson.at(0);
            group = &lessonsOfCourse[groupNumber];
            group->reserve(group->size() + lastSize);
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
        const auto found = lessonsOfCourse.find(courseRows[i].at(0));
        tree << CourseNode{courseRows[i].at(1), found == lessonsOfCourse.end() ? QStringList() : found->second};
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
