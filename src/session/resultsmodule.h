#pragma once

#include <QObject>

namespace vordana::data {
class Table;
class DataSource;
} // namespace vordana::data

namespace vordana::session {

// The results data module: table objects of its own, so that browsing
// courses and lessons here never moves the shared current records.
// The tables stay closed until a window that reads them opens them.
class TDataModuleResults : public QObject {
    Q_OBJECT
public:
    explicit TDataModuleResults(QObject *parent = nullptr);

    // Courses.DB in the order of course names.
    data::Table *wwDMRCourseMasterTable;
    // LESSONS.DB: the lessons of the current course.
    data::Table *wwDMRCourseDetailTable;

    data::DataSource *wwDMRCourseDataSource1;
    data::DataSource *wwDMRCourseDataSource2;
};

} // namespace vordana::session
