#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the export's selection tree lists: every course with the titles of
// its lessons, read from the installation's tables.
namespace vordana::exchange {

struct TreeCourse {
    QString name;
    QStringList lessonTitles;
};

// The courses in the course table's order, each with its lessons, then
// sorted by name at both levels with the locale's comparison.
QList<TreeCourse> lessonTreeOf(const QString &root);

} // namespace vordana::exchange
