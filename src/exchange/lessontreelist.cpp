#include "lessontreelist.h"

#include "data/fieldnames.h"
#include "data/paths.h"
#include "data/table.h"
#include "data/tables.h"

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
    const QList<QStringList> lessonRows = lessons.readAll({field::Course_Number, field::Lesson_Title});
    QList<TreeCourse> tree;
    for (const QStringList &course : courses.readAll({field::Course_Number, field::Course_Name})) {
        TreeCourse c{course.at(1), {}};
        for (const QStringList &lesson : lessonRows)
            if (lesson.at(0).toDouble() == course.at(0).toDouble())
                c.lessonTitles << lesson.at(1);
        std::stable_sort(c.lessonTitles.begin(), c.lessonTitles.end(),
                         [](const QString &a, const QString &b) { return QString::localeAwareCompare(a, b) < 0; });
        tree << c;
    }
    std::stable_sort(tree.begin(), tree.end(), [](const TreeCourse &a, const TreeCourse &b) {
        return QString::localeAwareCompare(a.name, b.name) < 0;
    });
    return tree;
}

} // namespace vordana::exchange
