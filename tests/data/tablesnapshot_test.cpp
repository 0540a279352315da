// A table file put back from its copy: the records as they were, seen by a
// cursor that stayed open, and a copy that cannot be put back leaving the
// file as it is.
#include "data/tablesnapshot.h"

#include "base/error.h"
#include "data/table.h"
#include "support/failingwrites.h"
#include "support/qstringprinter.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace vordana;

namespace {

void addCourse(data::Table &t, const QString &name)
{
    t.append();
    t.setString("Course_Name", name);
    t.post();
}

TEST(TableSnapshot, PutsTheRecordsBackForEveryCursor)
{
    test::TempDir dir;
    test::makeInstallationTables(dir.path());
    data::Table courses;
    courses.setTableName(dir.file("Courses.DB"));
    courses.open();
    addCourse(courses, "Grade 3");
    const QList<QStringList> before = courses.readAll({"Course_Number", "Course_Name"});

    const data::TableSnapshot snapshot(courses.filePath(), dir.file("before-Courses.DB"));
    addCourse(courses, "Animals");
    courses.first();
    courses.edit();
    courses.setString("Course_Name", "Changed");
    courses.post();
    snapshot.restore();

    courses.first(); // a move reads the file again
    EXPECT_EQ(courses.readAll({"Course_Number", "Course_Name"}), before);
    EXPECT_EQ(courses.recordCount(), 1);
    addCourse(courses, "Next");
    EXPECT_EQ(courses.asString("Course_Number"), "2") << "numbering goes on from the file as it was";

    // A copy that cannot be written over the file leaves the file as it is.
    const QList<QStringList> now = courses.readAll({"Course_Number", "Course_Name"});
    {
        test::FailingWrites failing;
        failing.fail("/Courses.DB");
        EXPECT_THROW(snapshot.restore(), Error);
        EXPECT_GT(failing.failures(), 0);
    }
    data::Table reader;
    reader.setTableName(courses.filePath());
    reader.open();
    EXPECT_EQ(reader.readAll({"Course_Number", "Course_Name"}), now);
}

} // namespace
