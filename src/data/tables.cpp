#include "tables.h"

namespace vordana::data::tables {
namespace {

using T = FieldType;

FieldDef str(const char *name, int size, const char *label = "")
{
    return {QString::fromLatin1(name), T::String, size, QString::fromLatin1(label)};
}
FieldDef of(const char *name, FieldType type, const char *label = "", int size = 0)
{
    return {QString::fromLatin1(name), type, size, QString::fromLatin1(label)};
}
IndexDef primary(QStringList fields)
{
    return {QStringLiteral("PRIMARY"), fields, true, true, false};
}
IndexDef secondary(const char *name, QStringList fields, bool nocase = false)
{
    return {QString::fromLatin1(name), fields, false, false, nocase};
}

const QStringList courseKey = {"Course_Number",      "Course_Name",          "Course_Author_Name",
                               "Course_Author_Date", "Course_Grade_Level",   "Course_Edit_Password",
                               "Course_Path"};
const QStringList lessonKey = {"Course_Number", "Lesson_Number", "Lesson_Title", "Lesson_Fname"};

QList<FieldDef> lessonFields(FieldType numberType)
{
    return {of("Course_Number", T::Float),
            of("Lesson_Number", numberType),
            str("Lesson_Title", 45, "Lesson Title"),
            str("Lesson_Fname", 34, "File Name"),
            str("Lesson_SubGradeLevel", 8, "Level"),
            str("Lesson_Path", 79, "Path"),
            str("Lesson_Dictator", 30, "Narrator"),
            of("BackGround_Number", T::Float),
            str("TextToSpeech", 1),
            of("FontColor", T::Integer),
            of("FontColorMiddle", T::Integer),
            str("AgentCharacter", 15),
            of("Creation_Date", T::Date),
            of("Due_Date", T::Date)};
}

QList<FieldDef> courseFields(FieldType numberType)
{
    return {of("Course_Number", numberType),
            str("Course_Name", 30, "Course Name"),
            str("Course_Author_Name", 30, "Author"),
            str("Course_Author_Date", 30),
            str("Course_Grade_Level", 30, "Grade"),
            str("Course_Edit_Password", 10, "Password"),
            str("Course_Path", 79, "Path"),
            of("Course_Comment", T::Memo, "Description", 45),
            of("Date", T::Date)};
}

TableDef catalogue(const char *fileName)
{
    return {QString::fromLatin1(fileName),
            {str("Lesson_Name", 45, "Title"), str("Http_Address", 79), str("Grade Level", 30),
             str("Author_Name", 45, "Author"), str("Author_School", 30, "School"),
             str("Author_State", 2, "State"), str("Author_City", 15, "City"), str("Author_Address", 45),
             str("Author_Zip", 10), str("Author_Telephone", 13), str("Author_E-mail", 30)},
            {}};
}

TableDef phrases(const char *fileName)
{
    return {QString::fromLatin1(fileName), {str("Correct", 255)}, {}};
}

} // namespace

const TableDef &courses()
{
    static const TableDef def{
        "Courses.DB",
        courseFields(T::AutoInc),
        {primary(courseKey), secondary("Course_Name", {"Course_Name"}),
         secondary("Course_Author_Name", {"Course_Author_Name"})}};
    return def;
}

const TableDef &lessons()
{
    static const TableDef def{"LESSONS.DB", lessonFields(T::AutoInc), {primary(lessonKey)}};
    return def;
}

const TableDef &words()
{
    static const TableDef def{"QUESTION.DB",
                              {str("Word", 30),
                               str("Phoenetic_Word", 30),
                               str("Case_Sensitive", 1, "Case Sensitive"),
                               str("Difficulty", 5),
                               of("Sentence", T::Memo, "", 240),
                               of("Definition", T::Memo, "", 240),
                               str("Word_Wave_Fname", 34, "Word .wav"),
                               str("Sentence_wav_Fname", 34, "Sentence .wav"),
                               str("Word_Graphic_Fname", 34, "Graphic .bmp"),
                               str("Show_Definition", 1, "Show Definition"),
                               str("Show_Graphic", 1, "Show Graphic"),
                               str("Show_Sentence", 1, "Show Sentence"),
                               str("Word_Path", 79),
                               str("Show_Alphabet", 1)},
                              {}};
    return def;
}

const TableDef &results()
{
    static const TableDef def{"results.DB",
                              {str("Word", 30, "Word"),
                               str("Last_Response", 30, "Response"),
                               str("Last_Date", 10, "Date"),
                               of("Pract_Num_Correct", T::Float, "Pr +"),
                               of("Pract_Num_Incorrect", T::Float, "Pr -"),
                               str("Last_Pract_Correct", 1, "Last P +"),
                               of("Test_Num_Correct", T::Float, "T +"),
                               of("Test_Num_Incorrect", T::Float, "T -"),
                               str("Last_Test_Correct", 1, "Last T +"),
                               str("Word_Path", 79),
                               of("Lesson_Number", T::Float),
                               of("Repeat_Flag", T::Float)},
                              {}};
    return def;
}

// Password keeps only whether a password is set; Password_Hash holds the
// argon2id hash of the upper-cased password.
const TableDef &students()
{
    static const TableDef def{"Students.DB",
                              {str("Login_Name", 15),
                               str("Last_Name", 30),
                               str("First_Name", 30),
                               str("Initial", 3),
                               str("SS_Number", 11),
                               str("Grade_Name", 30),
                               str("Teacher", 30),
                               str("Birth_Date", 10),
                               str("Result_Fname", 13),
                               str("Password", 13),
                               of("Student_Number", T::AutoInc),
                               of("Teacher_Number", T::Float),
                               str("Administrator", 1),
                               of("Birth_DateTime", T::Date),
                               str("Password_Hash", 128)},
                              {primary({"Student_Number"}),
                               secondary("Login_Name_Insensitive", {"Login_Name"}, true)}};
    return def;
}

const TableDef &teachers()
{
    static const TableDef def{"TEACHER.DB",
                              {str("Last_Name", 30),
                               str("First_Name", 30),
                               str("SS_Number", 11),
                               str("Initial", 4),
                               str("Surname", 5),
                               str("Grade_Name", 30),
                               of("Teacher_Number", T::AutoInc),
                               str("Login_Name", 15),
                               str("Password", 13),
                               str("Password_Hash", 128)},
                              {primary({"Teacher_Number"}),
                               secondary("Login_Name_Insensitive", {"Login_Name"}, true)}};
    return def;
}

const TableDef &grades()
{
    static const TableDef def{"grades.db", {str("Grade_Name", 30, "Grade Name")}, {}};
    return def;
}

const TableDef &difficulty()
{
    static const TableDef def{"diffclty.db", {str("Difficulty", 10)}, {}};
    return def;
}

// The first twelve fields are the classic settings; the rest are the
// installation's vendor settings, filled in by the installation maker.
const TableDef &config()
{
    static const TableDef def{"config.DB",
                              {str("Sound_Editor_Fname", 120),
                               str("Sound_Player_Fname", 120),
                               str("Root_Directory", 79),
                               str("Results_Path", 79),
                               str("SetupEXE_FName", 120),
                               str("Setup_Input_Directory", 79),
                               str("Setup_Output_Directory", 79),
                               str("Sound_Directory", 79),
                               str("Program_Version", 30),
                               str("School_Name", 30),
                               str("School_Code", 30),
                               of("Last_Update_Check", T::Date),
                               str("Vendor_Domain", 79),
                               str("Web_Server", 79),
                               str("Vendor_EMail", 79),
                               str("Vendor_Web_Address", 120),
                               str("FTP_User", 30),
                               str("FTP_Password", 30),
                               str("Update_Public_Key", 64)},
                              {}};
    return def;
}

const TableDef &testResults()
{
    static const TableDef def{"Testrslt.DB",
                              {str("Last_Date", 10, "Date"),
                               str("Test_Mode", 1, "Test Mode"),
                               of("Test_Size", T::Float, "Test Size"),
                               of("Last_Pract_Correct", T::Float, "Pract. Correct"),
                               of("Last_Test_Correct", T::Float, "Test Correct"),
                               of("Last_Pract_Wrong", T::Float, "Pract. Wrong"),
                               of("Pract_Rounds", T::Float, "Pract. Rounds"),
                               of("Test_Rounds", T::Float),
                               of("Last_Accessed", T::Float),
                               of("Student_Number", T::Float),
                               of("Course_Number", T::Float),
                               of("Lesson_Number", T::Float),
                               str("Practice_Mode", 1),
                               str("Description", 79)},
                              {}};
    return def;
}

const TableDef &backgrounds()
{
    static const TableDef def{"backgrnd.db",
                              {str("Graphic_Name", 30, "Graphic Description"),
                               str("Graphic_FName", 120, "Graphic File Name"),
                               of("BackGround_Number", T::AutoInc)},
                              {primary({"BackGround_Number"})}};
    return def;
}

const TableDef &praise()
{
    static const TableDef def = phrases("correct.db");
    return def;
}

const TableDef &reproof()
{
    static const TableDef def = phrases("notcorrect.db");
    return def;
}

const TableDef &netLessons()
{
    static const TableDef def = catalogue("netlessons.db");
    return def;
}

const TableDef &submitNetLessons()
{
    static const TableDef def = catalogue("submitnetlessons.db");
    return def;
}

const TableDef &expCourses()
{
    static const TableDef def{
        "ExpCourses.db",
        courseFields(T::Integer),
        {primary(courseKey), secondary("Course_Author_Name", {"Course_Author_Name"}),
         secondary("Course_Name", {"Course_Name"})}};
    return def;
}

const TableDef &expLessons()
{
    static const TableDef def{"ExpLessons.db", lessonFields(T::Integer), {primary(lessonKey)}};
    return def;
}

QList<const TableDef *> installationTables()
{
    return {&courses(), &lessons(),  &students(),    &teachers(),    &grades(),  &difficulty(),
            &config(),  &testResults(), &backgrounds(), &praise(),   &reproof(), &words()};
}

} // namespace vordana::data::tables
