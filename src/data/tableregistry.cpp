#include "tableregistry.h"

#include "fieldnames.h"
#include "tablelocation.h"
#include "tables.h"

namespace vordana::data {
namespace {
const QString alias = QStringLiteral("lexhall");
const QString dateMask = QStringLiteral("#[#]/#[#]/##[##]");
const QString ssnMask = QStringLiteral("###-##-####");

// Which file a shared table reads at start, and the name its messages use.
// The answers and the lesson catalogue have no file until a student logs in
// or a catalogue arrives, so they are not opened at start-up.
struct Entry {
    SharedTable which;
    const char *objectName;
    const char *caption;
    QString file;
    bool opensAtStart;
};

QList<Entry> entries()
{
    using T = SharedTable;
    return {
        {T::Courses, "courses", "Courses", tables::courses().fileName, true},
        {T::Lessons, "lessons", "Lessons", tables::lessons().fileName, true},
        {T::Words, "words", "Questions", tables::words().fileName, true},
        {T::Students, "students", "Students", tables::students().fileName, true},
        {T::Teachers, "teachers", "Teacher", tables::teachers().fileName, true},
        {T::LoginTeacher, "loginTeacher", "Teacher", tables::teachers().fileName, true},
        {T::Grades, "grades", "Grades", tables::grades().fileName, true},
        {T::WordLevels, "wordLevels", "Difficulty", tables::difficulty().fileName, true},
        {T::Settings, "settings", "Configuration", tables::config().fileName, true},
        {T::CourseLookup, "courseLookup", "Course Lookup", tables::courses().fileName, true},
        {T::LessonLookup, "lessonLookup", "Lesson Lookup", tables::lessons().fileName, true},
        {T::LoginStudent, "loginStudent", "Student Lookup", tables::students().fileName, true},
        {T::Backgrounds, "backgrounds", "Background", tables::backgrounds().fileName, true},
        {T::Sessions, "sessions", "Results", tables::testResults().fileName, true},
        {T::Praise, "praise", "Thats Correct", tables::praise().fileName, true},
        {T::Reproof, "reproof", "Not Correct", tables::reproof().fileName, true},
        {T::Answers, "answers", "Answers", tables::results().fileName, false},
        {T::NetLessons, "netLessons", "Net Lessons", QString(), false},
        {T::Displays, "displays", "Display", tables::displays().fileName, true},
    };
}
} // namespace

// Each table is opened under the one spelling of its definition, so two
// spellings of one name ("LESSONS.DB", "Lessons.DB") never become two files.
TableRegistry::TableRegistry(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("sharedTables"));
    for (const Entry &e : entries()) {
        auto *t = new Table(this);
        t->setObjectName(QString::fromLatin1(e.objectName));
        t->setDatabaseName(e.file.isEmpty() ? QString() : alias);
        t->setTableName(e.file);
        auto *s = new DataSource(t, this);
        s->setObjectName(QString::fromLatin1(e.objectName) + QStringLiteral("Source"));
        tables_[std::size_t(e.which)] = t;
        sources_[std::size_t(e.which)] = s;
    }
    using T = SharedTable;
    table(T::Courses)->setIndexName(QStringLiteral("Course_Name"));
    table(T::Courses)->setPictureMask(field::Course_Author_Date, dateMask);
    table(T::Lessons)->setIndexFieldNames(field::Course_Number);
    table(T::Lessons)->setMasterSource(source(T::Courses), field::Course_Number);
    table(T::Students)->setIndexName(QStringLiteral("Login_Name_Insensitive"));
    table(T::Students)->setPictureMask(field::Birth_Date, dateMask);
    table(T::Students)->setPictureMask(field::SS_Number, ssnMask);
    table(T::Teachers)->setPictureMask(field::SS_Number, ssnMask);
    // Lessons written before lessons had a language are made English.
    table(T::Lessons)->setLayout(tables::lessons());
    table(T::LessonLookup)->setLayout(tables::lessons());
    table(T::LessonLookup)->setIndexFieldNames(field::Course_Number);
    table(T::LessonLookup)->setMasterSource(source(T::CourseLookup), field::Course_Number);
    table(T::LoginStudent)->setIndexName(QStringLiteral("Login_Name_Insensitive"));
    table(T::LoginTeacher)->setIndexName(QStringLiteral("Login_Name_Insensitive"));
    table(T::Displays)->setIndexName(QStringLiteral("Student_Number"));
    // The settings hold the FTP password: older installations' files are
    // closed to other users when they open.
    table(T::Settings)->setLayout(tables::config());
}

Table *TableRegistry::table(SharedTable which) const
{
    return tables_[std::size_t(which)];
}

DataSource *TableRegistry::source(SharedTable which) const
{
    return sources_[std::size_t(which)];
}

QList<Error> TableRegistry::openAll()
{
    // The word table and the settings table are needed to go on at all.
    table(SharedTable::Words)->open();
    table(SharedTable::Settings)->open();

    QList<Error> failures;
    for (const Entry &e : entries()) {
        if (!e.opensAtStart)
            continue;
        try {
            if (e.which == SharedTable::Displays && !tableExists(QString(), table(e.which)->filePath()))
                table(e.which)->createTable(tables::displays());
            table(e.which)->open();
        } catch (const Error &error) {
            // The reason says which file failed and what to do about it.
            failures << Error(QStringLiteral("Unable to open ") + QString::fromLatin1(e.caption) +
                              QStringLiteral(" table\n\n") + error.text());
        }
    }
    return failures;
}

void TableRegistry::closeAll()
{
    for (Table *t : tables_)
        t->close();
}

} // namespace vordana::data
