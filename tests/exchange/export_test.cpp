// Lesson packages made from chosen lessons, read back entry by entry.
#include "exchangefixture.h"

#include "exchange/lessonexport.h"
#include "exchange/packagefiles.h"

using namespace vordana;
using exchange::LessonMark;

namespace {

using Entry = test::ZipItem;

// Returns every entry of the archive, each with the name, compression method and bytes that the
// checks below read.
QList<Entry> entriesOf(const QString &archive)
{
    return test::readZip(archive);
}

// Sorts the names so that comparisons do not depend on the order in which the archive stores its
// entries.
QStringList names(const QList<Entry> &entries)
{
    QStringList out;
    for (const Entry &e : entries)
        out << e.name;
    out.sort();
    return out;
}

class ExportTest : public ::testing::Test {
protected:
    // Points XDG_DATA_HOME into the temporary folder, so anything written under the user's data
    // location stays inside the test. Then it builds two courses: "Grade 3" has no author or
    // comment, and "Spelling Bee" has both. It adds four lessons. Only Animals gets a memo file,
    // which sits beside its word table with the ".MB" extension.
    ExportTest()
    {
        qputenv("XDG_DATA_HOME", dir.file("data").toUtf8());
        grade3 = school.addCourse("Grade 3");
        bee = school.addCourse("Spelling Bee", {{"Course_Author_Name", "Ms Lind"}, {"Course_Comment", "Long words"}});
        animals = school.addLesson(grade3, "Animals", {"cat", "dog"});
        plants = school.addLesson(grade3, "Plants", {"tree"});
        week1 = school.addLesson(bee, "Week 1", {"necessary"});
        week2 = school.addLesson(bee, "Week 2", {"rhythm", "queue"});
        test::writeBytes(exchange::withExtension(animals, ".MB"), "memo of animals");
    }

    // Exports with the school's folders into `destination` and returns the path of the package
    // that was written.
    QString exportWith(const QList<LessonMark> &marks)
    {
        return exchange::LessonExport(school.dirs()).exportLessons(marks, destination, {});
    }

    test::TempDir dir;
    test::Installation school{dir.file("school")};
    test::ScriptedMessages messages;
    QString destination = dir.file("usb stick/packages");
    // Course numbers as addCourse returns them; the tests use them to find the course records
    // again.
    double grade3 = 0, bee = 0;
    QString animals, plants, week1, week2;
};

TEST_F(ExportTest, TwoCoursesWithSomeLessonsTickedAreReadBackEntryByEntry)
{
    // Each mark is a course name, a lesson title and whether it is ticked; only Animals and Week 2
    // are ticked here.
    const QString package = exportWith({{"Grade 3", "Animals", true},
                                        {"Grade 3", "Plants", false},
                                        {"Spelling Bee", "Week 1", false},
                                        {"Spelling Bee", "Week 2", true}});

    EXPECT_EQ(package, destination + "/vdnExport.VDZ");
    const QList<Entry> entries = entriesOf(package);
    // The two exchange tables come first. Each ticked lesson's word table follows under its course
    // folder, and Animals' memo comes with it. Plants and Week 1 leave no entry.
    EXPECT_EQ(names(entries), QStringList({"ExpCourses.db", "ExpLessons.db", "Grade 3/Animals.MB",
                                           "Grade 3/Animals.db", "Spelling Bee/Week 2.db"}));
    for (const Entry &e : entries) {
        SCOPED_TRACE(e.name.toStdString());
        EXPECT_EQ(e.method, ZIP_CM_DEFLATE);
        // Entries with a slash are lesson files; each must equal the school's file under
        // "lessons/" byte for byte.
        if (e.name.contains('/')) {
            EXPECT_EQ(e.bytes, test::readBytes(school.file("lessons/" + e.name))) << "a byte copy";
        }
    }

    // The exchange tables, unpacked and opened.
    test::TempDir unpacked;
    // The tables are written to disk because data::Table opens them by file path.
    for (const Entry &e : entries)
        test::writeBytes(unpacked.file(e.name), e.bytes);
    data::Table courses, lessons;
    courses.setTableName(unpacked.file("ExpCourses.db"));
    lessons.setTableName(unpacked.file("ExpLessons.db"));
    courses.open();
    lessons.open();
    EXPECT_EQ(courses.definition().fields.size(), data::tables::expCourses().fields.size());
    // Course_Path repeats the course name, and Grade 3's missing author and comment come out as
    // empty strings.
    EXPECT_EQ(courses.readAll({"Course_Number", "Course_Name", "Course_Path", "Course_Author_Name", "Course_Comment"}),
              (QList<QStringList>{{"1", "Grade 3", "Grade 3", "", ""},
                                  {"2", "Spelling Bee", "Spelling Bee", "Ms Lind", "Long words"}}));
    // Week 2 keeps Lesson_Number 4, its place among the four lessons added, so the unticked
    // lessons leave gaps and are not renumbered.
    EXPECT_EQ(lessons.readAll({"Course_Number", "Lesson_Number", "Lesson_Title", "Lesson_Fname", "AgentCharacter"}),
              (QList<QStringList>{{"1", "1", "Animals", "Animals.db", "Merlin"},
                                  {"2", "4", "Week 2", "Week 2.db", "Merlin"}}));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    // The staging folder used to build the package must be empty once the export returns.
    EXPECT_TRUE(QDir(school.dirs().exportFiles).isEmpty()) << "the export folder is emptied afterwards";
}

TEST_F(ExportTest, NothingTickedGivesTwoEmptyTablesAndAPackageIsReplaced)
{
    // This first export leaves a package at the destination, so the second one has to replace it.
    exportWith({{"Grade 3", "Animals", true}});
    QList<LessonMark> none;
    for (const char *title : {"Animals", "Plants"})
        none << LessonMark{"Grade 3", title, false};
    for (const char *title : {"Week 1", "Week 2"})
        none << LessonMark{"Spelling Bee", title, false};
    const QString package = exportWith(none);

    const QList<Entry> entries = entriesOf(package);
    // No Animals entries are left from the first package, so the file was replaced and not
    // appended to.
    ASSERT_EQ(names(entries), QStringList({"ExpCourses.db", "ExpLessons.db"}));
    test::TempDir unpacked;
    for (const Entry &e : entries)
        test::writeBytes(unpacked.file(e.name), e.bytes);
    for (const char *table : {"ExpCourses.db", "ExpLessons.db"}) {
        data::Table t;
        t.setTableName(unpacked.file(table));
        t.open();
        EXPECT_EQ(t.recordCount(), 0) << table;
    }
}

TEST_F(ExportTest, SameNamedCoursesAnEmptyCoursePathAndAMissingWordTable)
{
    // A second "Grade 3": its unticked "Animals" is taken for the first
    // course's lesson, so its own stays in the package.
    const double twin = school.addCourse("Grade 3 twin");
    school.addLesson(twin, "Animals", {"ant"});
    {
        // Renames the twin to "Grade 3" and blanks its Course_Path. Its lesson file is then looked
        // for directly in "lessons/", which is why a file is written there below.
        data::Table t;
        school.open(t, "Courses.DB");
        ASSERT_TRUE(t.locate({"Course_Number"}, {twin}));
        t.edit();
        t.setString("Course_Name", "Grade 3");
        t.setString("Course_Path", "");
        t.post();
    }
    // Week 1 is ticked but its word table is gone, so its copy must fail.
    QFile::remove(week1);
    test::writeBytes(school.file("lessons/Animals.db"), "top-level words");

    const QString package = exportWith({{"Grade 3", "Animals", false},
                                        {"Grade 3", "Plants", false},
                                        {"Spelling Bee", "Week 1", true},
                                        {"Spelling Bee", "Week 2", false}});

    EXPECT_EQ(names(entriesOf(package)),
              QStringList({"Animals.db", "ExpCourses.db", "ExpLessons.db"}))
        << "the twin course's lesson lies at the top; Week 1's word table is missing";
    // The failed copy is reported against the path in the export staging folder, not against the
    // school's lessons folder.
    EXPECT_EQ(messages.texts(),
              QStringList({"Error Copying File:" + school.dirs().exportFiles + "Spelling Bee/Week 1.db"}));
}

TEST_F(ExportTest, AStoredNameThatLeavesTheLessonsFolderIsNotCopied)
{
    {
        data::Table t;
        school.open(t, "Courses.DB");
        ASSERT_TRUE(t.locate({"Course_Number"}, {grade3}));
        t.edit();
        // With "../.." as the course folder, Grade 3's word tables would resolve outside the
        // lessons folder.
        t.setString("Course_Path", "../..");
        t.post();
    }
    // The Spelling Bee lessons have no mark at all, yet their word tables are in the package. Both
    // Grade 3 lessons are ticked but are left out.
    const QString package = exportWith({{"Grade 3", "Animals", true}, {"Grade 3", "Plants", true}});
    EXPECT_EQ(names(entriesOf(package)), QStringList({"ExpCourses.db", "ExpLessons.db", "Spelling Bee/Week 1.db",
                                                      "Spelling Bee/Week 2.db"}));
    // One message is expected for each Grade 3 lesson that was not copied.
    EXPECT_EQ(messages.texts().size(), 2) << messages.texts().join('|').toStdString();
}

} // namespace
