/*
 * Prepares the shared tables for a session chosen in the lesson tree. It positions the course and
 * then the lesson, puts the students table on the logged-in student, and appends the session
 * record that SessionEngine posts later.
 */
#include "sessionstart.h"
#include "data/fieldnames.h"

#include "sessiondates.h"

#include "data/accounts.h"
#include "data/currentlesson.h"
#include "data/currentstudent.h"

namespace vordana::session {

void locateLesson(data::CurrentLesson &lesson, const LessonChoice &choice)
{
    // The lesson is looked up only when the course is found, so a course miss also leaves the
    // lesson where it was.
    if (lesson.courses()->locate({field::Course_Name}, {choice.courseName}))
        lesson.lessons()->locate({field::Lesson_Title}, {choice.lessonTitle});
}

void moveToLoggedInStudent(data::Accounts &accounts, data::CurrentStudent &student)
{
    const QString number = field::Student_Number;
    // The key is the student number read from the logged-in student's record.
    accounts.students()->locate({number}, {student.student()->value(number)});
}

void appendSessionRecord(data::CurrentLesson &lesson, data::CurrentStudent &student, const LessonChoice &choice,
                         bool test, const QDateTime &now)
{
    const QString yes = QStringLiteral("T");
    const QString no = QStringLiteral("F");
    data::Table &record = *student.sessions();
    record.append();
    record.setFloat(field::Student_Number, student.student()->asFloat(field::Student_Number));
    record.setFloat(field::Course_Number, lesson.courses()->asFloat(field::Course_Number));
    record.setFloat(field::Lesson_Number, lesson.lessons()->asFloat(field::Lesson_Number));
    // The same moment is stored twice: as a day count with a time fraction, and as short date
    // text.
    record.setFloat(field::Last_Accessed, dayCount(now));
    record.setString(field::Last_Date, shortDate(now.date()));
    record.setString(field::Description, choice.courseName + QLatin1Char(' ') + choice.lessonTitle);
    // Test_Mode and Practice_Mode are always set opposite to each other.
    record.setString(field::Test_Mode, test ? yes : no);
    record.setString(field::Practice_Mode, test ? no : yes);
}

} // namespace vordana::session
