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
    data::Table *students() const { return students_; }
    // Courses.DB in the order of course names.
    data::Table *courses() const { return courses_; }
    // LESSONS.DB: the lessons of the current course.
    data::Table *lessons() const { return lessons_; }
    // The current student's result file: the word results.
    data::Table *wordResults() const { return wordResults_; }
    // Testrslt.DB: the lesson results.
    data::Table *lessonResults() const { return lessonResults_; }
    // config.DB, opened with the others.
    data::Table *config() const { return config_; }

    data::DataSource *wordResultSource() const { return wordResultSource_; }
    data::DataSource *lessonResultSource() const { return lessonResultSource_; }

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
    void studentChanged();

private:
    void pointResultsAt(const QString &file);

    data::Table *students_;
    data::Table *courses_;
    data::Table *lessons_;
    data::Table *wordResults_;
    data::Table *lessonResults_;
    data::Table *config_;
    data::DataSource *studentSource_;
    data::DataSource *courseSource_;
    data::DataSource *wordResultSource_;
    data::DataSource *lessonResultSource_;
};

} // namespace vordana::results
