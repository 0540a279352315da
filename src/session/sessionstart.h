#pragma once

#include <QDateTime>
#include <QString>

namespace vordana::data {
class TDataModule1;
}

namespace vordana::session {

// The lesson chosen in the lesson tree, named by the texts of its nodes.
struct LessonChoice {
    QString courseName;
    QString lessonTitle;
};

// Makes the chosen course, then the chosen lesson of that course, current in
// the data module; the word table follows the lesson. Where two share a name
// the first in the table's order is taken; a miss leaves the tables where
// they were.
void locateLesson(data::TDataModule1 &dm, const LessonChoice &choice);

// Puts the student table on the logged-in student, the record the student
// lookup table stands on.
void moveToLoggedInStudent(data::TDataModule1 &dm);

// Appends the record of the session about to start to the session table and
// fills it from the current student, course and lesson. The record is left
// unposted: the session window completes and posts it.
void appendSessionRecord(data::TDataModule1 &dm, const LessonChoice &choice, bool test, const QDateTime &now);

} // namespace vordana::session
