#include "sessionstart.h"

#include "sessiondates.h"

#include "data/datamodule.h"

namespace vordana::session {

void locateLesson(data::TDataModule1 &dm, const LessonChoice &choice)
{
    if (dm.wwCourseMasterTable->locate({QStringLiteral("Course_Name")}, {choice.courseName}))
        dm.wwCourseDetailTable->locate({QStringLiteral("Lesson_Title")}, {choice.lessonTitle});
}

void moveToLoggedInStudent(data::TDataModule1 &dm)
{
    const QString number = QStringLiteral("Student_Number");
    dm.wwStudentsTable->locate({number}, {dm.wwStuLookUpTable->value(number)});
}

void appendSessionRecord(data::TDataModule1 &dm, const LessonChoice &choice, bool test, const QDateTime &now)
{
    const QString yes = QStringLiteral("T");
    const QString no = QStringLiteral("F");
    data::Table &record = *dm.wwTestRsltTable;
    record.append();
    record.setFloat(QStringLiteral("Student_Number"), dm.wwStuLookUpTable->asFloat(QStringLiteral("Student_Number")));
    record.setFloat(QStringLiteral("Course_Number"), dm.wwCourseMasterTable->asFloat(QStringLiteral("Course_Number")));
    record.setFloat(QStringLiteral("Lesson_Number"), dm.wwCourseDetailTable->asFloat(QStringLiteral("Lesson_Number")));
    record.setFloat(QStringLiteral("Last_Accessed"), dayCount(now));
    record.setString(QStringLiteral("Last_Date"), shortDate(now.date()));
    record.setString(QStringLiteral("Description"), choice.courseName + QLatin1Char(' ') + choice.lessonTitle);
    record.setString(QStringLiteral("Test_Mode"), test ? yes : no);
    record.setString(QStringLiteral("Practice_Mode"), test ? no : yes);
}

} // namespace vordana::session
