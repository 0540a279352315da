/*
 * Tests the naming rules that turn typed course and lesson titles into folder and file names, and
 * that turn stored names into paths under an installation root, along with the case-insensitive
 * path lookup in paths. The makers coursePathFor and lessonFnameFor drop invalid characters and
 * throw vordana::Error for unusable names. The path builders wordTableFile, resultTableFile,
 * courseDirectory and wordPictureFiles return an empty result instead of a path that would leave
 * its folder. The paths tests build real files in a TempDir, so paths::find is checked against
 * actual spellings on disk.
 */
#include "data/naming.h"
#include "data/paths.h"
#include "support/qstringprinter.h"
#include "support/testsupport.h"
#include "base/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace vordana::data::naming;
namespace paths = vordana::paths;

TEST(Naming, CoursePathAndLessonFnameDropTheNineInvalidCharacters)
{
    // Characters are dropped, not replaced: "1/2" loses its slash and becomes "12", and the colon
    // after it goes away, leaving the space that followed it.
    EXPECT_EQ(coursePathFor("Week 1/2: Review"), "Week 12 Review");
    EXPECT_EQ(lessonFnameFor("Week 1: Animals"), "Week 1 Animals.db");
    EXPECT_EQ(coursePathFor("a\\b/c:d*e?f\"g<h>i|j"), "abcdefghij");
    EXPECT_EQ(coursePathFor(" Grade 3 "), " Grade 3 "); // nothing is trimmed
}

// The title part is cut to 31 UTF-16 units and ".db" is then added, so no name is longer than 34.
TEST(Naming, LongLessonTitleKeepsItsExtensionWithin34Characters)
{
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
    // For "Spelling: " plus 30 c's, dropping the colon leaves 9 units plus 30 c's, which is 39
    // units; cutting to 31 keeps 9 plus 22 c's.
    struct Case {
        QString title;
        QString fname;
    } cases[] = {
        {QString(31, 'a'), QString(31, 'a') + ".db"},
        {QString(32, 'a'), QString(31, 'a') + ".db"},
        {QString(40, 'b'), QString(31, 'b') + ".db"},
        {"Spelling: " + QString(30, 'c'), "Spelling " + QString(22, 'c') + ".db"},
        // A character of two UTF-16 units is kept whole or left out.
        {QString(30, 'd') + smile + "e", QString(30, 'd') + ".db"},
        {QString(29, 'd') + smile + "e", QString(29, 'd') + smile + ".db"},
    };
    // The smile takes two units, so 30 d's plus the smile would be 32 units and the smile is left
    // out; 29 d's plus the smile is exactly 31 units and fits.
    for (const Case &c : cases) {
        QString f = lessonFnameFor(c.title);
        EXPECT_EQ(f, c.fname);
        EXPECT_LE(f.size(), 34);
    }
}

TEST(Naming, NewNamesThatAreBlankOrStartWithADotAreRefused)
{
    struct Case {
        QString typed;
        QString saying;
    } cases[] = {
        {"..", "starts with a dot"},  {"..?", "starts with a dot"}, {"..:", "starts with a dot"},
        {".", "starts with a dot"},   {".Hidden", "starts with a dot"}, {"/..", "starts with a dot"},
        {"", "leaves no"},            {"   ", "leaves no"},       {"???", "leaves no"},
        {"\\/:*?\"<>|", "leaves no"},
    };
    for (const Case &c : cases) {
        // Both makers take the same title and must refuse it the same way, so they are looped over
        // as plain functions.
        for (auto make : {coursePathFor, lessonFnameFor}) {
            try {
                const QString made = make(c.typed);
                // Reaching this line means the name was accepted when it should have been refused.
                ADD_FAILURE() << c.typed.toStdString() << " made " << made.toStdString();
            } catch (const vordana::Error &e) {
                EXPECT_TRUE(e.text().contains(c.saying)) << e.text().toStdString();
                // Every refusal names its reason and also asks the user to choose another name.
                EXPECT_TRUE(e.text().contains("Please choose")) << e.text().toStdString();
            }
        }
    }
    // Dots inside or at the end of a name are fine.
    EXPECT_EQ(coursePathFor("Grade 3..."), "Grade 3...");
    // A dot is refused only at the start of a name, so "a..b" becomes "a..b.db".
    EXPECT_EQ(lessonFnameFor("a..b"), "a..b.db");
}

// Only a bare file name is joined under root + "results/". A blank name, a name with a slash or
// backslash, an absolute path, a parent reference or a leading dot all give an empty result.
TEST(Naming, AStoredResultFileNameNamesOnlyAFileInResults)
{
    const struct {
        QString resultFname;
        QString file; // empty: no result file
    } cases[] = {
        {"7.db", "/tutor/results/7.db"},
        {"", ""},
        {"  ", ""},
        {"../config.DB", ""},
        {"..\\Students.DB", ""},
        {"/etc/passwd", ""},
        {"sub/7.db", ""},
        {".7.db", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(resultTableFile("/tutor/", c.resultFname), c.file) << c.resultFname.toStdString();
}

// A course path may hold subfolders such as "Grade 3/Spring". Backslashes count as separators, so
// "Grade 3\..\.." is refused the same way as "..". An empty or blank course puts the lesson
// directly in lessons/.
TEST(Naming, StoredNamesThatWouldLeaveLessonsNameNoFile)
{
    struct Case {
        QString coursePath;
        QString lessonFname;
        QString file; // empty: treated as not found
    } cases[] = {
        {"Grade 3", "Week 1.db", "/tutor/lessons/Grade 3/Week 1.db"},
        {"Grade 3/Spring", "Week 1.db", "/tutor/lessons/Grade 3/Spring/Week 1.db"},
        {"", "Week 1.db", "/tutor/lessons/Week 1.db"},
        {"..", "Students.DB", ""},
        {"../..", "passwd", ""},
        {"Grade 3/..", "Week 1.db", ""},
        {"Grade 3\\..\\..", "Students.DB", ""},
        {"/etc", "passwd", ""},
        {".hidden", "Week 1.db", ""},
        {"Grade 3", "../../Students.DB", ""},
        {"Grade 3", "..", ""},
        {"Grade 3", ".db", ""},
        {"Grade 3", "", ""},
        {"Grade 3", "  ", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(wordTableFile("/tutor/", c.coursePath, c.lessonFname), c.file)
            << c.coursePath.toStdString() << " | " << c.lessonFname.toStdString();
    // Where wordTableFile returns empty for "..", courseDirectory does the same. A blank course
    // gives the lessons folder itself.
    EXPECT_EQ(courseDirectory("/tutor/", ".."), "");
    EXPECT_EQ(courseDirectory("/tutor/", "  "), "/tutor/lessons/");
}

TEST(Naming, ResultFnameAndBlankTest)
{
    // The result file name is the decimal number followed by ".db".
    EXPECT_EQ(resultFnameFor(7), "7.db");
    EXPECT_EQ(resultFnameFor(1234567890), "1234567890.db");
    EXPECT_TRUE(isBlank(""));
    // The tab and the control character \x01 both count as blank, just as spaces do.
    EXPECT_TRUE(isBlank(QString(" \t\x01 ")));
    EXPECT_FALSE(isBlank(" a "));
}

TEST(Naming, WordAndResultTablePaths)
{
    EXPECT_EQ(wordTableFile("/tutor/", "Grade 3", "Week 1 Animals.db"), "/tutor/lessons/Grade 3/Week 1 Animals.db");
    EXPECT_EQ(wordTableFile("/tutor/", "", "Week 1 Animals.db"), "/tutor/lessons/Week 1 Animals.db");
    EXPECT_EQ(wordTableFile("/tutor/", "  ", "Week 1 Animals.db"), "/tutor/lessons/Week 1 Animals.db");
    // Only a name that is all blank is treated as no course, so a leading space stays in the
    // folder name.
    EXPECT_EQ(courseDirectory("/tutor/", " Grade 3"), "/tutor/lessons/ Grade 3/");
    EXPECT_EQ(resultTableFile("/tutor/", "7.db"), "/tutor/results/7.db");
    EXPECT_EQ(lessonPath("Grade 3", ""), "Grade 3//");
}

// Two candidates come back in order: the picture under lessons/<course>/<lessonPath>, then under
// <root>/<course>/<lessonPath>. The root may lack its trailing slash, and a blank lesson path is
// skipped. An empty file name, or any part that leaves its folder, gives no candidates.
TEST(Naming, WordPictureFilesLessonFolderFirstThenTheOlderPlace)
{
    const struct {
        QString root, course, lessonPath, file;
        QStringList expected;
    } cases[] = {
        {"/tutor/", "First Words", "", "cat.png", {"/tutor/lessons/First Words/cat.png", "/tutor/First Words/cat.png"}},
        {"/tutor", "First Words", "  ", "cat.png", {"/tutor/lessons/First Words/cat.png", "/tutor/First Words/cat.png"}},
        {"/tutor/", "Grade 3", "pictures", "cat.png",
         {"/tutor/lessons/Grade 3/pictures/cat.png", "/tutor/Grade 3/pictures/cat.png"}},
        {"/tutor/", "Grade 3", "pictures\\big", "cat.png",
         {"/tutor/lessons/Grade 3/pictures/big/cat.png", "/tutor/Grade 3/pictures/big/cat.png"}},
        {"/tutor/", "", "pictures", "cat.png", {"/tutor/lessons/pictures/cat.png", "/tutor/pictures/cat.png"}},
        {"/tutor/", "Grade 3", "", "", {}},
        {"/tutor/", "Grade 3", "..", "cat.png", {}},
        {"/tutor/", "../elsewhere", "", "cat.png", {}},
        {"/tutor/", "Grade 3", "", "/etc/passwd", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(wordPictureFiles(c.root, c.course, c.lessonPath, c.file), c.expected)
            << c.course.toStdString() << " | " << c.lessonPath.toStdString() << " | " << c.file.toStdString();
}

// paths::find matches each existing path part to its spelling on disk.
TEST(Paths, LookupMatchesAnyLetterCase)
{
    vordana::test::TempDir dir;
    QDir(dir.path()).mkpath("Lessons/Grade 3");
    QFile f(dir.file("Lessons/Grade 3/LESSONS.DB"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    EXPECT_EQ(paths::find(dir.path() + "/lessons/grade 3/Lessons.DB"), dir.path() + "/Lessons/Grade 3/LESSONS.DB");
    EXPECT_TRUE(paths::fileExists(dir.path() + "/LESSONS/GRADE 3/lessons.db"));
    EXPECT_TRUE(paths::dirExists(dir.path() + "/lessons"));
    // A part that does not exist keeps its spelling; the existing prefix is matched.
    EXPECT_EQ(paths::find(dir.path() + "/lessons/New Course/x.db"), dir.path() + "/Lessons/New Course/x.db");
    EXPECT_FALSE(paths::exists(dir.path() + "/lessons/New Course"));
    // join turns backslashes into slashes and keeps only one slash where the two parts meet.
    EXPECT_EQ(paths::join("a\\b", "c"), "a/b/c");
    EXPECT_EQ(paths::join("a/", "/c"), "a/c");
}

// Both LESSONS.DB and lessons.db exist, as do the folders LESSONS and Lessons. An exact spelling
// wins; otherwise the first in sorted order is taken, so "Lessons.DB" finds LESSONS.DB. For
// "LESSONS/grade 3/Week 2.db", only Lessons holds "Grade 3", so that folder is chosen even though
// Week 2.db is missing.
TEST(Paths, OneRuleChoosesAmongSpellingsAndEveryMatchingFolderIsSearched)
{
    vordana::test::TempDir dir;
    // Makes any missing parent folders and then an empty file at the name given.
    const auto touch = [&dir](const QString &name) {
        QDir(dir.path()).mkpath(QFileInfo(dir.file(name)).path());
        QFile f(dir.file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    touch("LESSONS.DB");
    touch("lessons.db");
    touch("LESSONS/other.db");
    touch("Lessons/Grade 3/Week 1.db");

    struct Case {
        QString asked;
        QString found;
    } cases[] = {
        {"LESSONS.DB", "LESSONS.DB"}, // the exact spelling first
        {"lessons.db", "lessons.db"},
        {"Lessons.DB", "LESSONS.DB"}, // else the first in sorted order
        {"Lessons.db", "LESSONS.DB"},
        {"lessons/other.db", "LESSONS/other.db"},
        // The rest of the path is only in the second matching folder.
        {"lessons/grade 3/week 1.db", "Lessons/Grade 3/Week 1.db"},
        {"LESSONS/Grade 3/Week 1.db", "Lessons/Grade 3/Week 1.db"},
        // Nowhere yet: the folder that holds most of the path, else the first.
        {"LESSONS/grade 3/Week 2.db", "Lessons/Grade 3/Week 2.db"},
        {"lessons/New/x.db", "LESSONS/New/x.db"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(paths::find(dir.file(c.asked)), dir.file(c.found)) << c.asked.toStdString();
}
