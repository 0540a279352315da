#pragma once

#include "table.h"

#include <QObject>

namespace vordana::data {

// The central data module: the one shared set of table objects through which
// the windows read and write, and so share their current records.
class TDataModule1 : public QObject {
    Q_OBJECT
public:
    explicit TDataModule1(QObject *parent = nullptr);

    // Opens the tables at start-up. The word table and the settings table
    // must open: their failure is thrown. Every other table that fails is
    // reported and stays closed.
    void DataModule1Create();
    void closeAll();

    Table *wwCourseMasterTable;
    Table *wwCourseDetailTable;
    Table *wwQuestionsTable;
    Table *wwStudentsTable;
    Table *wwTeacherTable;
    Table *wwGradesTable;
    Table *wwDifficultyTable;
    Table *wwConfigTable;
    Table *wwCMLookupTable;
    Table *wwCDLookupTable;
    Table *wwStuLookUpTable;
    Table *wwTchrLookUpTable;
    Table *wwResultsTable;
    Table *wwBackGroundTable;
    Table *wwTestRsltTable;
    Table *wwThatsCorrectTable;
    Table *wwNotCorrectTable;
    Table *wwNetLessonTable;

    DataSource *wwCourseDataSource1;
    DataSource *wwCourseDataSource2;
    DataSource *wwQuestionsDataSource;
    DataSource *wwStudentsDataSource;
    DataSource *wwTeacherDataSource;
    DataSource *wwGradesDataSource;
    DataSource *wwDifficultyDataSource;
    DataSource *wwConfigDataSource;
    DataSource *wwCMLookUpDataSource;
    DataSource *wwCDLookUpDataSource;
    DataSource *wwStuLookUpDataSource;
    DataSource *wwTchrLookupDataSource;
    DataSource *wwResultsDataSource;
    DataSource *wwBackGroundDataSource;
    DataSource *wwTestRsltDataSource;
    DataSource *wwThatsCorrectDataSource;
    DataSource *wwNotCorrectDataSource;
    DataSource *wwNetLessonDataSource;

    // The word table follows the current lesson.
    void wwCourseDataSource2DataChange();
    // The result table follows the logged-in student.
    void wwStuLookUpDataSourceDataChange();

private:
    Table *table(const char *objectName, const QString &file, DataSource **source, const char *sourceName);
};

} // namespace vordana::data
