#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace vordana::data {
class Table;
}

namespace vordana::session {

// One course of the lesson tree with the titles of its lessons.
struct CourseNode {
    QString name;
    QStringList lessons;
};

// Reads every course in the course table's order, each with every lesson of
// the lesson table whose Course_Number is the course's, in the lesson file's
// own order. atCourse is told the record number
// of each course as it is read. The lessons are read in one pass from the
// lesson cursor's file, whatever master link the cursor has; neither cursor
// moves.
QList<CourseNode> readCourseTree(data::Table &courses, data::Table &lessons,
                                 const std::function<void(int recNo)> &atCourse);

// Alphabetical order, letter case aside: courses by name, lessons by title
// within their course. Equal texts keep their order.
void sortCourseTree(QList<CourseNode> &tree);

} // namespace vordana::session
