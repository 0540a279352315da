#pragma once

#include <QObject>

namespace vordana::data {
class Table;
class DataSource;
} // namespace vordana::data

namespace vordana::results {

// The results data module: table objects of its own over the same files as
// the shared tables, so that browsing students, courses and lessons
// here never moves the shared current records. The tables stay closed until
// a window that reads them opens them.
class ResultsTables : public QObject {
    Q_OBJECT
public:
    explicit ResultsTables(QObject *parent = nullptr);

    // Students.DB; its current record chooses the word-result file.
    data::Table *wwDMRStudentTable;
    // Courses.DB in the order of course names.
    data::Table *wwDMRCourseMasterTable;
    // LESSONS.DB: the lessons of the current course.
    data::Table *wwDMRCourseDetailTable;
    // The current student's result file: the word results.
    data::Table *wwDMRResultsTable;
    // Testrslt.DB: the lesson results.
    data::Table *wwDMRTestRsltTable;
    // config.DB, opened with the others.
    data::Table *wwDMRConfigTable;

    data::DataSource *wwDMRStudentDataSource;
    data::DataSource *wwDMRCourseDataSource1;
    data::DataSource *wwDMRCourseDataSource2;
    data::DataSource *wwDMRResultsDataSource;
    data::DataSource *wwDMRTestRsltDataSource;
    data::DataSource *wwDMRConfigDataSource;

    // Opens configuration, courses, lessons, students, word results and
    // lesson results, in this order. The word results open only once they
    // name a student's file.
    void openAll();
    // Closes the six tables and removes both filters.
    void closeAll();

    // Filters the word and lesson results to the chosen student and lesson,
    // reading the numbers from the current student and lesson records.
    void applyFilters(bool studentChosen, bool lessonChosen);

    // Points the word results at the current student's file, once start-up
    // is complete.
    void wwDMRStudentDataSourceDataChange();

private:
    void pointResultsAt(const QString &file);
};

} // namespace vordana::results
