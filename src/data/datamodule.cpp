/*
 * Builds the single set of table objects that the windows share, each paired with a data source.
 * It opens them at start-up and keeps two of them pointed at the right files as records change.
 * The constructor creates every table under one database alias and links the lesson tables to
 * their course tables; DataModule1Create then opens them. Two dataChanged handlers switch files:
 * the word table follows the current lesson, and the result table follows the student chosen in
 * the student lookup. Both handlers do nothing until programValues() reports start-up complete, so
 * changes raised while tables are built and opened never move a table.
 */
#include "datamodule.h"

#include "naming.h"
#include "paths.h"
#include "programvalues.h"
#include "tables.h"
#include "base/error.h"
#include "base/messages.h"

#include <QDir>

namespace vordana::data {
namespace {
// Every table but the net lesson table is given this database name; the constructor clears it on
// that table right after creating it.
const QString alias = QStringLiteral("lexhall");
const QString dateMask = QStringLiteral("#[#]/#[#]/##[##]");
// Shared by the student and teacher tables for their SS_Number fields.
const QString ssnMask = QStringLiteral("###-##-####");
// The result table starts under this name and goes back to it whenever no student's file applies
// or opening a student's file fails.
const QString noResultFile = tables::results().fileName;
} // namespace

// Creates a table and its data source, both parented to the module, and hands the source back
// through the out-parameter; nothing is opened here.
Table *TDataModule1::table(const char *objectName, const QString &file, DataSource **source, const char *sourceName)
{
    auto *t = new Table(this);
    t->setObjectName(QString::fromLatin1(objectName));
    t->setDatabaseName(alias);
    t->setTableName(file);
    *source = new DataSource(t, this);
    (*source)->setObjectName(QString::fromLatin1(sourceName));
    return t;
}

// Each table is opened under the one spelling of its definition, so two
// spellings of one name ("LESSONS.DB", "Lessons.DB") never become two files.
TDataModule1::TDataModule1(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DataModule1"));
    wwCourseMasterTable =
        table("wwCourseMasterTable", tables::courses().fileName, &wwCourseDataSource1, "wwCourseDataSource1");
    wwCourseDetailTable =
        table("wwCourseDetailTable", tables::lessons().fileName, &wwCourseDataSource2, "wwCourseDataSource2");
    wwQuestionsTable =
        table("wwQuestionsTable", tables::words().fileName, &wwQuestionsDataSource, "wwQuestionsDataSource");
    wwStudentsTable =
        table("wwStudentsTable", tables::students().fileName, &wwStudentsDataSource, "wwStudentsDataSource");
    wwTeacherTable = table("wwTeacherTable", tables::teachers().fileName, &wwTeacherDataSource, "wwTeacherDataSource");
    wwGradesTable = table("wwGradesTable", tables::grades().fileName, &wwGradesDataSource, "wwGradesDataSource");
    wwDifficultyTable =
        table("wwDifficultyTable", tables::difficulty().fileName, &wwDifficultyDataSource, "wwDifficultyDataSource");
    wwConfigTable = table("wwConfigTable", tables::config().fileName, &wwConfigDataSource, "wwConfigDataSource");
    // The course, lesson, student and teacher lookups name the same files as the main tables but
    // are separate objects with their own data sources, so each keeps its own current record.
    wwCMLookupTable =
        table("wwCMLookupTable", tables::courses().fileName, &wwCMLookUpDataSource, "wwCMLookUpDataSource");
    wwCDLookupTable =
        table("wwCDLookupTable", tables::lessons().fileName, &wwCDLookUpDataSource, "wwCDLookUpDataSource");
    wwStuLookUpTable =
        table("wwStuLookUpTable", tables::students().fileName, &wwStuLookUpDataSource, "wwStuLookUpDataSource");
    wwTchrLookUpTable =
        table("wwTchrLookUpTable", tables::teachers().fileName, &wwTchrLookupDataSource, "wwTchrLookupDataSource");
    // Stays on noResultFile until wwStuLookUpDataSourceDataChange repoints it after start-up.
    wwResultsTable = table("wwResultsTable", noResultFile, &wwResultsDataSource, "wwResultsDataSource");
    wwBackGroundTable =
        table("wwBackGroundTable", tables::backgrounds().fileName, &wwBackGroundDataSource, "wwBackGroundDataSource");
    wwTestRsltTable =
        table("wwTestRsltTable", tables::testResults().fileName, &wwTestRsltDataSource, "wwTestRsltDataSource");
    wwThatsCorrectTable =
        table("wwThatsCorrectTable", tables::praise().fileName, &wwThatsCorrectDataSource, "wwThatsCorrectDataSource");
    wwNotCorrectTable =
        table("wwNotCorrectTable", tables::reproof().fileName, &wwNotCorrectDataSource, "wwNotCorrectDataSource");
    // No file and no alias; DataModule1Create and closeAll never touch this table.
    wwNetLessonTable = table("wwNetLessonTable", QString(), &wwNetLessonDataSource, "wwNetLessonDataSource");
    wwNetLessonTable->setDatabaseName(QString());

    wwCourseMasterTable->setIndexName(QStringLiteral("Course_Name"));
    wwCourseMasterTable->setPictureMask(field::Course_Author_Date, dateMask);
    // The lesson table is indexed on Course_Number and follows the current course record through
    // wwCourseDataSource1 on that field; the lesson lookup below does the same with the course
    // lookup.
    wwCourseDetailTable->setIndexFieldNames(field::Course_Number);
    wwCourseDetailTable->setMasterSource(wwCourseDataSource1, field::Course_Number);
    wwStudentsTable->setIndexName(QStringLiteral("Login_Name_Insensitive"));
    wwStudentsTable->setPictureMask(field::Birth_Date, dateMask);
    wwStudentsTable->setPictureMask(field::SS_Number, ssnMask);
    wwTeacherTable->setPictureMask(field::SS_Number, ssnMask);
    wwCDLookupTable->setIndexFieldNames(field::Course_Number);
    wwCDLookupTable->setMasterSource(wwCMLookUpDataSource, field::Course_Number);
    wwStuLookUpTable->setIndexName(QStringLiteral("Login_Name_Insensitive"));
    wwTchrLookUpTable->setIndexName(QStringLiteral("Login_Name_Insensitive"));

    // Connected last, after every link is set, so the handlers react only to later changes of the
    // lesson or the looked-up student.
    connect(wwCourseDataSource2, &DataSource::dataChanged, this, [this] { wwCourseDataSource2DataChange(); });
    connect(wwStuLookUpDataSource, &DataSource::dataChanged, this, [this] { wwStuLookUpDataSourceDataChange(); });
}

void TDataModule1::DataModule1Create()
{
    // The word table and the settings table are needed to go on at all.
    wwQuestionsTable->open();
    wwConfigTable->open();

    struct Step {
        Table *table;
        const char *name;
    };
    const Step steps[] = {
        {wwCourseMasterTable, "Courses"},     {wwCourseDetailTable, "Lessons"},
        {wwQuestionsTable, "Questions"},      {wwStudentsTable, "Students"},
        {wwTeacherTable, "Teacher"},          {wwTchrLookUpTable, "Teacher"},
        {wwGradesTable, "Grades"},            {wwDifficultyTable, "Difficulty"},
        {wwConfigTable, "Configuration"},     {wwCMLookupTable, "Course Lookup"},
        {wwCDLookupTable, "Lesson Lookup"},   {wwStuLookUpTable, "Student Lookup"},
        {wwBackGroundTable, "Background"},    {wwTestRsltTable, "Results"},
        {wwThatsCorrectTable, "Thats Correct"}, {wwNotCorrectTable, "Not Correct"},
    };
    // Each open is tried even after an earlier one failed, so one start-up can show several
    // messages; only vordana::Error is caught, and any other exception ends the loop and reaches
    // the caller.
    for (const Step &step : steps) {
        try {
            step.table->open();
        } catch (const Error &e) {
            // The reason says which file failed and what to do about it.
            Messages::error(QStringLiteral("Unable to open ") + QString::fromLatin1(step.name) +
                            QStringLiteral(" table\n\n") + e.text());
        }
    }
}

void TDataModule1::closeAll()
{
    // Closes the fourteen tables listed; wwResultsTable, wwThatsCorrectTable, wwNotCorrectTable
    // and wwNetLessonTable stay open or closed as they were.
    for (Table *t : {wwCourseMasterTable, wwCourseDetailTable, wwQuestionsTable, wwStudentsTable, wwTeacherTable,
                     wwTchrLookUpTable, wwGradesTable, wwDifficultyTable, wwConfigTable, wwCMLookupTable,
                     wwCDLookupTable, wwStuLookUpTable, wwBackGroundTable, wwTestRsltTable})
        t->close();
}

// Repoints wwQuestionsTable at the current lesson's word file, built by naming::wordTableFile from
// the course path and the lesson file name. An existing file is opened at once; a missing one is
// made only if the user agrees, or without asking when silentCreation is set.
void TDataModule1::wwCourseDataSource2DataChange()
{
    const ProgramValues &pv = programValues();
    // Nothing happens while the course table is closed or before start-up is complete.
    if (!wwCourseMasterTable->isOpen() || !pv.startupComplete)
        return;
    const QString coursePath = wwCourseMasterTable->asString(field::Course_Path);
    const QString fname = wwCourseDetailTable->isOpen()
                              ? wwCourseDetailTable->asString(field::Lesson_Fname)
                              : QString();
    // A lesson without a file name leaves the word table on its previous file.
    if (fname.isEmpty())
        return;
    const QString file = naming::wordTableFile(pv.rootDirectory, coursePath, fname);
    if (file.isEmpty()) {
        // The stored names would lead outside lessons/: no word table is
        // opened, and none is created, so no other table is ever used as one.
        wwQuestionsTable->close();
        wwQuestionsTable->setTableName(QString());
        return;
    }
    // The same file is not reopened, so moving within one lesson keeps the table open.
    if (file == wwQuestionsTable->tableName())
        return;
    if (paths::fileExists(file)) {
        wwQuestionsTable->close();
        wwQuestionsTable->setTableName(file);
        wwQuestionsTable->open();
        return;
    }
    // With silentCreation set, both questions are skipped, and the missing directory and file are
    // made.
    const bool silent = pv.silentCreation;
    if (!silent && !Messages::askYesNo(Messages::Icon::Error, QStringLiteral("DataSource2Change - File Error: ") +
                                                                  file +
                                                                  QStringLiteral(" does not exist. Create it now?")))
        return;
    const QString dir = naming::courseDirectory(pv.rootDirectory, coursePath);
    if (!paths::dirExists(dir)) {
        if (!silent &&
            !Messages::askYesNo(Messages::Icon::Error, QStringLiteral("DataSource2Change - Directory Error: ") + dir +
                                                           QStringLiteral(" does not exist. Create it now?"))) {
            // Refusing the directory stops here, and refusing the file above returns quietly; in
            // both cases the word table is still open on its previous file.
            Messages::error(QStringLiteral("DataSource2Change - Files cannot be created without directories."));
            return;
        }
        // mkpath makes every missing parent directory as well; a failure is thrown before the word
        // table has been closed.
        if (!QDir().mkpath(paths::find(dir)))
            throw Error(QStringLiteral("The directory %1 cannot be created. Check that the disk is writable.")
                            .arg(dir));
    }
    // The old word table is closed only now, once the new file is to be made.
    wwQuestionsTable->close();
    wwQuestionsTable->setTableName(file);
    try {
        wwQuestionsTable->createTable(tables::words());
        wwQuestionsTable->open();
    } catch (...) {
        // Stay closed, but let the next change of lesson try again.
        wwQuestionsTable->setTableName(QString());
        throw;
    }
}

// Takes the same steps as CurrentStudent::followStudent, but reads the student lookup table and
// checks for the file with paths::fileExists.
void TDataModule1::wwStuLookUpDataSourceDataChange()
{
    const ProgramValues &pv = programValues();
    if (!pv.startupComplete)
        return;
    const QString fname =
        wwStuLookUpTable->isOpen() ? wwStuLookUpTable->asString(field::Result_Fname) : QString();
    const QString file = naming::resultTableFile(pv.rootDirectory, fname);
    if (file == wwResultsTable->tableName())
        return;
    if (file.isEmpty()) {
        // A student without a result file (or with a stored name that is no
        // plain file in results/): close the table, so no answers can be
        // written into the file of the student chosen before, or elsewhere.
        wwResultsTable->close();
        wwResultsTable->setTableName(noResultFile);
        return;
    }
    wwResultsTable->close();
    wwResultsTable->setTableName(file);
    try {
        // A student's result file that is missing is created from the results definition before it
        // is opened.
        if (!paths::fileExists(file))
            wwResultsTable->createTable(tables::results());
        wwResultsTable->open();
    } catch (...) {
        // On failure the table is left closed under noResultFile, and the error goes on to the
        // caller.
        wwResultsTable->setTableName(noResultFile);
        throw;
    }
}

} // namespace vordana::data
