/*
 * Defines the structure of each table the program keeps as TableDef values, each built once inside
 * its accessor on the first call and returned by reference, so every caller shares one definition
 * for the program's life. The helpers in the unnamed namespace shorten field and index
 * declarations, and the course, lesson, catalogue and phrase builders give tables of one shape the
 * same fields. Installation tables and lesson-package tables share their course and lesson fields
 * and keys, and differ only in the type of the numbering field. installationTables gathers the
 * definitions of the files in an installation's root directory.
 */
#include "tables.h"

namespace vordana::data::tables {
namespace {

using T = FieldType;

// A String field of the given width with a Latin-1 label; a field given no label gets an empty
// one.
FieldDef str(const QString &name, int size, const char *label = "")
{
    return {name, T::String, size, QString::fromLatin1(label)};
}
// A field of any type with a Latin-1 label like str's; size defaults to 0, and only the Memo
// fields pass one (45 or 240).
FieldDef of(const QString &name, FieldType type, const char *label = "", int size = 0)
{
    return {name, type, size, QString::fromLatin1(label)};
}
// The index named PRIMARY over the given fields. It sets the two flags that secondary leaves
// false, and its last flag, the one secondary takes as nocase, is false, so no primary key here is
// declared case-insensitive.
IndexDef primary(QStringList fields)
{
    return {QStringLiteral("PRIMARY"), fields, true, true, false};
}
// A named index with both of primary's first two flags false; nocase asks for case-insensitive
// comparison, as the login-name indexes of Students.DB and TEACHER.DB do.
IndexDef secondary(const char *name, QStringList fields, bool nocase = false)
{
    return {QString::fromLatin1(name), fields, false, false, nocase};
}

// The seven fields that form the primary key of both Courses.DB and ExpCourses.db, so a change
// here changes both keys; Course_Comment and Date are the only course fields left out.
const QStringList courseKey = {field::Course_Number,      field::Course_Name,          field::Course_Author_Name,
                               field::Course_Author_Date, field::Course_Grade_Level,   field::Course_Edit_Password,
                               field::Course_Path};
// The primary key of both LESSONS.DB and ExpLessons.db: the first four lesson fields, the course
// and lesson numbers with the title and file name.
const QStringList lessonKey = {field::Course_Number, field::Lesson_Number, field::Lesson_Title, field::Lesson_Fname};

// Every lesson field; numberType sets only the type of Lesson_Number, while Course_Number stays
// Float for both callers: lessons() passes AutoInc and expLessons() passes Integer.
QList<FieldDef> lessonFields(FieldType numberType)
{
    return {of(field::Course_Number, T::Float),
            of(field::Lesson_Number, numberType),
            str(field::Lesson_Title, 45, "Lesson Title"),
            str(field::Lesson_Fname, 34, "File Name"),
            str(field::Lesson_SubGradeLevel, 8, "Level"),
            str(field::Lesson_Path, 79, "Path"),
            str(field::Lesson_Dictator, 30, "Narrator"),
            of(field::BackGround_Number, T::Float),
            str(field::TextToSpeech, 1),
            of(field::FontColor, T::Integer),
            of(field::FontColorMiddle, T::Integer),
            str(field::AgentCharacter, 15),
            of(field::Creation_Date, T::Date),
            of(field::Due_Date, T::Date),
            // The espeak-ng language the lesson is spoken in; empty is
            // English. Last, so files and packages of installations that
            // know nothing of it read as they always did.
            str(field::Language, 20, "Language")};
}

// Every course field, with numberType for Course_Number only: courses() passes AutoInc and
// expCourses() passes Integer. The description is a Memo given size 45 and is not part of
// courseKey.
QList<FieldDef> courseFields(FieldType numberType)
{
    return {of(field::Course_Number, numberType),
            str(field::Course_Name, 30, "Course Name"),
            str(field::Course_Author_Name, 30, "Author"),
            str(field::Course_Author_Date, 30),
            str(field::Course_Grade_Level, 30, "Grade"),
            str(field::Course_Edit_Password, 10, "Password"),
            str(field::Course_Path, 79, "Path"),
            of(field::Course_Comment, T::Memo, "Description", 45),
            of(field::Date, T::Date)};
}

// The structure shared by netlessons.db and submitnetlessons.db: eleven String fields describing a
// lesson and its author, and no index at all.
TableDef catalogue(const char *fileName)
{
    return {QString::fromLatin1(fileName),
            {str(field::Lesson_Name, 45, "Title"), str(field::Http_Address, 79), str(field::Grade_Level, 30),
             str(field::Author_Name, 45, "Author"), str(field::Author_School, 30, "School"),
             str(field::Author_State, 2, "State"), str(field::Author_City, 15, "City"), str(field::Author_Address, 45),
             str(field::Author_Zip, 10), str(field::Author_Telephone, 13), str(field::Author_E_mail, 30)},
            {}};
}

// One String field of width 255 and no index; praise() and reproof() both build from it, so their
// two files differ only in name.
TableDef phrases(const char *fileName)
{
    return {QString::fromLatin1(fileName), {str(field::Correct, 255)}, {}};
}

} // namespace

// The static local is built on the first call only, because C++ runs that initialisation once even
// when several threads call at the same time; every later call returns the same object.
const TableDef &courses()
{
    // Besides the primary key there are two secondary indexes that are not case-insensitive, by
    // name and by author; expCourses() declares the same two in the other order.
    static const TableDef def{
        "Courses.DB",
        courseFields(T::AutoInc),
        {primary(courseKey), secondary("Course_Name", {field::Course_Name}),
         secondary("Course_Author_Name", {field::Course_Author_Name})}};
    return def;
}

const TableDef &lessons()
{
    // LESSONS.DB has only its primary index, over lessonKey.
    static const TableDef def{"LESSONS.DB", lessonFields(T::AutoInc), {primary(lessonKey)}};
    return def;
}

const TableDef &words()
{
    // Fourteen fields and no index: five are String fields one character wide, and the sentence
    // and the definition are Memos of size 240.
    static const TableDef def{"QUESTION.DB",
                              {str(field::Word, 30),
                               str(field::Phoenetic_Word, 30),
                               str(field::Case_Sensitive, 1, "Case Sensitive"),
                               str(field::Difficulty, 5),
                               of(field::Sentence, T::Memo, "", 240),
                               of(field::Definition, T::Memo, "", 240),
                               str(field::Word_Wave_Fname, 34, "Word .wav"),
                               str(field::Sentence_wav_Fname, 34, "Sentence .wav"),
                               str(field::Word_Graphic_Fname, 34, "Graphic .bmp"),
                               str(field::Show_Definition, 1, "Show Definition"),
                               str(field::Show_Graphic, 1, "Show Graphic"),
                               str(field::Show_Sentence, 1, "Show Sentence"),
                               str(field::Word_Path, 79),
                               str(field::Show_Alphabet, 1)},
                              {}};
    return def;
}

// Every answer looks its word up in the student's results: the Word index
// serves that lookup.
const TableDef &results()
{
    // Twelve fields, with the counts stored as Float and the date as a ten-wide string. The only
    // index is the secondary one on Word, which is not declared case-insensitive, and there is no
    // primary index.
    static const TableDef def{"results.DB",
                              {str(field::Word, 30, "Word"),
                               str(field::Last_Response, 30, "Response"),
                               str(field::Last_Date, 10, "Date"),
                               of(field::Pract_Num_Correct, T::Float, "Pr +"),
                               of(field::Pract_Num_Incorrect, T::Float, "Pr -"),
                               str(field::Last_Pract_Correct, 1, "Last P +"),
                               of(field::Test_Num_Correct, T::Float, "T +"),
                               of(field::Test_Num_Incorrect, T::Float, "T -"),
                               str(field::Last_Test_Correct, 1, "Last T +"),
                               str(field::Word_Path, 79),
                               of(field::Lesson_Number, T::Float),
                               of(field::Repeat_Flag, T::Float)},
                              {secondary("Word", {field::Word})}};
    return def;
}

// Password keeps only whether a password is set; Password_Hash holds the
// argon2id hash of the upper-cased password.
const TableDef &students()
{
    // Student_Number is AutoInc and the primary key. The Login_Name index is declared nocase, so
    // "ANNA" and "anna" compare as equal in it. The birth date is kept twice, as a ten-wide string
    // and as a Date.
    static const TableDef def{"Students.DB",
                              {str(field::Login_Name, 15),
                               str(field::Last_Name, 30),
                               str(field::First_Name, 30),
                               str(field::Initial, 3),
                               str(field::SS_Number, 11, "SS Number"),
                               str(field::Grade_Name, 30),
                               str(field::Teacher, 30),
                               str(field::Birth_Date, 10),
                               str(field::Result_Fname, 13),
                               str(field::Password, 13),
                               of(field::Student_Number, T::AutoInc),
                               of(field::Teacher_Number, T::Float),
                               str(field::Administrator, 1),
                               of(field::Birth_DateTime, T::Date),
                               str(field::Password_Hash, 128)},
                              {primary({field::Student_Number}),
                               secondary("Login_Name_Insensitive", {field::Login_Name}, true)}};
    return def;
}

const TableDef &teachers()
{
    // It has the same nocase login-name index as Students.DB. Teacher_Number is AutoInc here and
    // the primary key, whereas Students.DB holds Teacher_Number as a plain Float.
    static const TableDef def{"TEACHER.DB",
                              {str(field::Last_Name, 30),
                               str(field::First_Name, 30),
                               str(field::SS_Number, 11, "SS Number"),
                               str(field::Initial, 4),
                               str(field::Surname, 5),
                               str(field::Grade_Name, 30),
                               of(field::Teacher_Number, T::AutoInc),
                               str(field::Login_Name, 15),
                               str(field::Password, 13),
                               str(field::Password_Hash, 128)},
                              {primary({field::Teacher_Number}),
                               secondary("Login_Name_Insensitive", {field::Login_Name}, true)}};
    return def;
}

const TableDef &grades()
{
    // One field and no index.
    static const TableDef def{"grades.db", {str(field::Grade_Name, 30, "Grade Name")}, {}};
    return def;
}

const TableDef &difficulty()
{
    // Difficulty is ten wide here but only five wide in QUESTION.DB, so values longer than five
    // exceed the width of a word's field.
    static const TableDef def{"diffclty.db", {str(field::Difficulty, 10)}, {}};
    return def;
}

// The first twelve fields are the classic settings; the rest are the
// installation's vendor settings, filled in by the installation maker.
const TableDef &config()
{
    // Nineteen fields and no index. The trailing true fills a fourth TableDef member that no other
    // definition in this file sets.
    static const TableDef def{"config.DB",
                              {str(field::Sound_Editor_Fname, 120),
                               str(field::Sound_Player_Fname, 120),
                               str(field::Root_Directory, 79),
                               str(field::Results_Path, 79),
                               str(field::SetupEXE_FName, 120),
                               str(field::Setup_Input_Directory, 79),
                               str(field::Setup_Output_Directory, 79),
                               str(field::Sound_Directory, 79),
                               str(field::Program_Version, 30),
                               str(field::School_Name, 30),
                               str(field::School_Code, 30),
                               of(field::Last_Update_Check, T::Date),
                               str(field::Vendor_Domain, 79),
                               str(field::Web_Server, 79),
                               str(field::Vendor_EMail, 79),
                               str(field::Vendor_Web_Address, 120),
                               str(field::FTP_User, 30),
                               str(field::FTP_Password, 30),
                               str(field::Update_Public_Key, 64)},
                              {},
                              true}; // FTP_Password
    return def;
}

// The results window lists one student's sessions: the Student_Number
// index finds them without scanning every session of the school. Files
// made before it have no such index and are read as before.
const TableDef &testResults()
{
    // Every count is a Float, and so is Student_Number, as in Display.DB, although Students.DB
    // numbers its students with an AutoInc field. Last_Date is a ten-wide string, not a Date.
    static const TableDef def{"Testrslt.DB",
                              {str(field::Last_Date, 10, "Date"),
                               str(field::Test_Mode, 1, "Test Mode"),
                               of(field::Test_Size, T::Float, "Test Size"),
                               of(field::Last_Pract_Correct, T::Float, "Pract. Correct"),
                               of(field::Last_Test_Correct, T::Float, "Test Correct"),
                               of(field::Last_Pract_Wrong, T::Float, "Pract. Wrong"),
                               of(field::Pract_Rounds, T::Float, "Pract. Rounds"),
                               of(field::Test_Rounds, T::Float),
                               of(field::Last_Accessed, T::Float),
                               of(field::Student_Number, T::Float),
                               of(field::Course_Number, T::Float),
                               of(field::Lesson_Number, T::Float),
                               str(field::Practice_Mode, 1),
                               str(field::Description, 79)},
                              {secondary("Student_Number", {field::Student_Number})}};
    return def;
}

// Students.DB keeps the fields it always had: each student's text size
// and contrast live beside it, one record for each student who chose them.
// An installation made before this file has it made when it first opens.
const TableDef &displays()
{
    // Three fields; the Student_Number index is secondary, as in Testrslt.DB, and the text size is
    // an Integer.
    static const TableDef def{"Display.DB",
                              {of(field::Student_Number, T::Float),
                               of(field::Text_Size, T::Integer, "Text Size"),
                               str(field::Contrast, 15)},
                              {secondary("Student_Number", {field::Student_Number})}};
    return def;
}

const TableDef &backgrounds()
{
    // BackGround_Number is AutoInc and the primary key; lessons refer to a background through
    // their own Float field of the same name.
    static const TableDef def{"backgrnd.db",
                              {str(field::Graphic_Name, 30, "Graphic Description"),
                               str(field::Graphic_FName, 120, "Graphic File Name"),
                               of(field::BackGround_Number, T::AutoInc)},
                              {primary({field::BackGround_Number})}};
    return def;
}

const TableDef &praise()
{
    // The static holds the definition that phrases() returns, built once on the first call.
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
    // Built once from catalogue(); submitNetLessons() below has the same structure under its own
    // file name.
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
    // The course fields and key of Courses.DB, with Course_Number as Integer instead of AutoInc;
    // its two secondary indexes are declared author first.
    static const TableDef def{
        "ExpCourses.db",
        courseFields(T::Integer),
        {primary(courseKey), secondary("Course_Author_Name", {field::Course_Author_Name}),
         secondary("Course_Name", {field::Course_Name})}};
    return def;
}

const TableDef &expLessons()
{
    // The lesson fields and key of LESSONS.DB, with Lesson_Number as Integer instead of AutoInc.
    static const TableDef def{"ExpLessons.db", lessonFields(T::Integer), {primary(lessonKey)}};
    return def;
}

QList<const TableDef *> installationTables()
{
    // Thirteen definitions. The results table, the two catalogues and the two package tables are
    // not among them. The list keeps the order written here, so a caller walking it reaches the
    // words table and Display.DB last.
    return {&courses(), &lessons(),  &students(),    &teachers(),    &grades(),  &difficulty(),
            &config(),  &testResults(), &backgrounds(), &praise(),   &reproof(), &words(),
            &displays()};
}

} // namespace vordana::data::tables
