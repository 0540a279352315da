#include "sessionstart.h"
#include "data/fieldnames.h"

#include "sessiondates.h"

#include "data/datamodule.h"

namespace vordana::session {

void locateLesson(data::TDataModule1 &dm, const LessonChoice &choice)
{
    if (dm.wwCourseMasterTable->locate({field::Course_Name}, {choice.courseName}))
        dm.wwCourseDetailTable->locate({field::Lesson_Title}, {choice.lessonTitle});
}

void moveToLoggedInStudent(data::TDataModule1 &dm)
{
    const QString number = field::Student_Number;
    dm.wwStudentsTable->locate({number}, {dm.wwStuLookUpTable->value(number)});
}

void appendSessionRecord(data::TDataModule1 &dm, const LessonChoice &choice, bool test, const QDateTime &now)
{
    const QString yes = QStringLiteral("T");
    const QString no = QStringLiteral("F");
    data::Table &record = *dm.wwTestRsltTable;
    record.append();
    record.setFloat(field::Student_Number, dm.wwStuLookUpTable->asFloat(field::Student_Number));
    record.setFloat(field::Course_Number, dm.wwCourseMasterTable->asFloat(field::Course_Number));
    record.setFloat(field::Lesson_Number, dm.wwCourseDetailTable->asFloat(field::Lesson_Number));
    record.setFloat(field::Last_Accessed, dayCount(now));
    record.setString(field::Last_Date, shortDate(now.date()));
    record.setString(field::Description, choice.courseName + QLatin1Char(' ') + choice.lessonTitle);
    record.setString(field::Test_Mode, test ? yes : no);
    record.setString(field::Practice_Mode, test ? no : yes);
}

} // namespace vordana::session
