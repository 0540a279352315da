#pragma once

#include <QDateTime>
#include <QString>

namespace vordana::data {
class CurrentLesson;
class Accounts;
class CurrentStudent;
}

namespace vordana::session {

// The lesson chosen in the lesson tree, named by the texts of its nodes.
struct LessonChoice {
    QString courseName;
    QString lessonTitle;
};

// Makes the chosen course, then the chosen lesson of that course, current in
// the shared tables; the word table follows the lesson. Where two share a name
// the first in the table's order is taken; a miss leaves the tables where
// they were.
void locateLesson(data::CurrentLesson &lesson, const LessonChoice &choice);

// Puts the student table on the logged-in student, the record the student
// lookup table stands on.
void moveToLoggedInStudent(data::Accounts &accounts, data::CurrentStudent &student);

// Appends the record of the session about to start to the session table and
// fills it from the current student, course and lesson. The record is left
// unposted: the session window completes and posts it.
void appendSessionRecord(data::CurrentLesson &lesson, data::CurrentStudent &student, const LessonChoice &choice,
                         bool test, const QDateTime &now);

} // namespace vordana::session
