// Deleting a course with its lessons and their word tables: the question,
// Yes and No, and a failure injected at each step leaving everything as it
// was; on both stores.
#include "authoring/courseremoval.h"
#include "authoring/lessonwizardflow.h"

#include "authoringfixture.h"
#include "base/error.h"
#include "data/aliases.h"
#include "data/connection.h"
#include "data/serverstore.h"
#include "data/storemove.h"
#include "data/tablelocation.h"

#include <QDirIterator>
#include <QRegularExpression>

using namespace vordana;
using authoring::CourseRemoval;
using Step = CourseRemoval::Step;
using Answer = Messages::Answer;
using test::Store;

namespace {

// The fixture's course gets two lessons, "Week 1" (cat, dog) and "Week 2" (sun); a second course
// "Other" then gets its own "Week 1" (tree). Each lesson goes to whichever course is current, so
// the first course is selected again and the messages made while building are cleared.
class CourseRemovalFixture : public test::AuthoringTest {
protected:
    explicit CourseRemovalFixture(Store store) : AuthoringTest(store), store_(store)
    {
        makeLesson(QStringLiteral("Week 1"), QStringLiteral("cat\ndog"));
        makeLesson(QStringLiteral("Week 2"), QStringLiteral("sun"));
        addCourse(QStringLiteral("Other"), QStringLiteral("Other"));
        makeLesson(QStringLiteral("Week 1"), QStringLiteral("tree"));
        selectCourse(QStringLiteral("Grade 3: Week 1"));
        messages.clear();
    }

    void selectCourse(const QString &name)
    {
        // ASSERT works here because the helper returns void; a failed locate ends the test.
        ASSERT_TRUE(dm->lesson.courses()->locate({field::Course_Name}, {name}));
    }
    void makeLesson(const QString &title, const QString &words)
    {
        // Walks the lesson wizard's steps in order, each required to succeed, to make a lesson
        // with its word table in the current course.
        authoring::NewLessonFlow flow(dm->lesson);
        flow.start();
        ASSERT_TRUE(flow.stepOneNext(true));
        ASSERT_TRUE(flow.stepTwoNext(title, QStringLiteral("Ms Hill"), QStringLiteral("Peedy")));
        ASSERT_TRUE(flow.stepThreeNext(words));
        ASSERT_TRUE(flow.stepFourNext());
        ASSERT_TRUE(flow.finish(true));
    }

    // The word tables of the installation, by their names below its folder.
    QStringList wordTables() const
    {
        QStringList names;
        // On files the names come from the installation's table files, on the server from the
        // table names as the server spells them; both keep only those below lessons/.
        if (store_ == Store::Files) {
            names = data::installationTableFiles(root());
        } else {
            data::Connection db;
            db.openServer(data::Aliases::instance().server(data::installationAlias), QString());
            names = data::server::tableSpellings(db);
        }
        return names.filter(QRegularExpression(QStringLiteral("^lessons/")));
    }

    // Everything a course removal may touch, as text: the course and lesson
    // records, every folder and other file below lessons/, and every word
    // table with its words.
    QStringList everything()
    {
        QStringList out;
        // Courses and lessons are read through fresh tables on the same files, so the list shows
        // what is stored, whatever record the shared tables have current.
        data::Table courses;
        courses.setTableName(dm->lesson.courses()->filePath());
        courses.open();
        for (const QStringList &c : courses.readAll({field::Course_Number, field::Course_Name}))
            out << "course " + c.join('|');
        data::Table lessons;
        lessons.setTableName(dm->lesson.lessons()->filePath());
        lessons.open();
        for (const QStringList &l : lessons.readAll({field::Course_Number, field::Lesson_Title, field::Lesson_Fname}))
            out << "lesson " + l.join('|');
        const QStringList tables = wordTables();
        QDirIterator it(paths::join(root(), "lessons"), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString entry = QDir(root()).relativeFilePath(it.next());
            // Word tables are skipped here and listed with their words below.
            if (!tables.contains(entry))
                out << (it.fileInfo().isDir() ? "folder " : "file ") + entry;
        }
        for (const QString &name : tables) {
            data::Table words;
            words.setTableName(paths::join(root(), name));
            words.open();
            out << "table " + name + ": " + wordsOf(words).join(',');
        }
        // Sorting makes two snapshots compare equal whatever order the listing gave.
        out.sort();
        return out;
    }

    Store store_;
};

class CourseRemovalTest : public CourseRemovalFixture, public ::testing::WithParamInterface<Store> {
protected:
    // Every test of this suite runs once per store, the store chosen by the parameter.
    CourseRemovalTest() : CourseRemovalFixture(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(Stores, CourseRemovalTest, test::bothStores(), test::storeName);

// What only word tables in files meet: moving them aside.
class CourseRemovalOnDiskTest : public CourseRemovalFixture {
protected:
    CourseRemovalOnDiskTest() : CourseRemovalFixture(Store::Files) {}
};

TEST_P(CourseRemovalTest, YesRemovesTheCourseItsLessonsAndTheirWordsOnly)
{
    CourseRemoval removal(dm->lesson);
    // The question counts the course's two lessons; run() is then called directly, with no answer
    // scripted.
    EXPECT_EQ(removal.question(), "Delete the course 'Grade 3: Week 1' with its 2 lessons and their words?");
    removal.run();
    const QStringList left = everything();
    EXPECT_EQ(left.filter("course ").size(), 1);
    EXPECT_TRUE(left.filter("course ").first().endsWith("|Other"));
    EXPECT_EQ(left.filter("lesson ").size(), 1);
    // Only the other course's folder and word table survive; nothing of lessons/Grade 3 Week 1
    // remains, and "Other" becomes the current course.
    EXPECT_EQ(left.filter(QRegularExpression("^(file|folder|table) ")),
              (QStringList{"folder lessons/Other", "table lessons/Other/Week 1.db: tree"}));
    EXPECT_EQ(dm->lesson.courses()->asString(field::Course_Name), "Other");
    EXPECT_EQ(dm->lesson.lessons()->recordCount(), 1);
}

TEST_P(CourseRemovalTest, NoKeepsEverything)
{
    const QStringList before = everything();
    messages.answerNext(Answer::No);
    // A No answer makes askAndRemoveCourse return false after asking exactly once, with nothing
    // changed.
    EXPECT_FALSE(authoring::askAndRemoveCourse(dm->lesson));
    EXPECT_EQ(messages.texts(), QStringList{"Delete the course 'Grade 3: Week 1' with its 2 lessons and their words?"});
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(dm->lesson.courses()->asString(field::Course_Name), "Grade 3: Week 1");
}

TEST_P(CourseRemovalTest, AFailureAtAnyStepLeavesEverythingAsItWas)
{
    const QStringList before = everything();
    // Moving the first word file, the second, and deleting the records
    // (on the server, together with dropping the word tables).
    QList<std::pair<Step, int>> failures = {{Step::DeleteRecords, 0}};
    // Word files are moved only when the tables are files, so those two failure points are added
    // only for that store.
    if (GetParam() == Store::Files)
        failures << std::pair{Step::MoveWordFile, 0} << std::pair{Step::MoveWordFile, 1};
    for (const auto &[step, occurrence] : failures) {
        // Re-selecting before each attempt makes the course current again, whatever a failed run
        // left selected.
        selectCourse(QStringLiteral("Grade 3: Week 1"));
        CourseRemoval removal(dm->lesson);
        int seen = 0;
        // The hook runs before every step. seen counts the calls at the chosen step, and the hook
        // throws at the given occurrence, counting from 0, so {MoveWordFile, 1} lets the first
        // move finish and fails before the second.
        removal.beforeStep = [&, step = step, occurrence = occurrence](Step at) {
            if (at == step && seen++ == occurrence)
                throw Error(QStringLiteral("injected"));
        };
        EXPECT_THROW(removal.run(), Error);
        // After each injected failure the stored state must equal the first snapshot; the step and
        // occurrence name the failing case.
        EXPECT_EQ(everything(), before) << int(step) << " " << occurrence;
    }
    // The word table still shows the words of the current lesson.
    selectCourse(QStringLiteral("Grade 3: Week 1"));
    dm->lesson.lessons()->first();
    ASSERT_TRUE(dm->lesson.words()->isOpen());
    EXPECT_EQ(wordsOf(*dm->lesson.words()), (QStringList{"cat", "dog"}));
}

TEST_F(CourseRemovalOnDiskTest, AWordFileThatCannotBeMovedStopsTheRemoval)
{
    const QStringList before = everything();
    // Just before the second word file is moved, the one not yet moved
    // vanishes, so its real move fails.
    const QStringList names = {"Week 1", "Week 2"};
    CourseRemoval removal(dm->lesson);
    int moves = 0;
    // moves counts MoveWordFile calls, so both word files are renamed to .gone at the second call,
    // counting from 0.
    removal.beforeStep = [&](Step at) {
        if (at == Step::MoveWordFile && moves++ == 1)
            for (const QString &name : names)
                QFile::rename(wordFile(name + ".db"), wordFile(name + ".gone"));
    };
    EXPECT_THROW(removal.run(), Error);
    // The names are put back before the snapshot, so the comparison holds only if the removal
    // returned the file it had already moved.
    for (const QString &name : names)
        QFile::rename(wordFile(name + ".gone"), wordFile(name + ".db"));
    EXPECT_EQ(everything(), before);
}

TEST_P(CourseRemovalTest, AWordFileAnotherCourseAlsoNamesStays)
{
    // An older installation: two courses sharing one folder, each with a
    // lesson of the same file name.
    addCourse(QStringLiteral("Grade 3 again"), QStringLiteral("Grade 3 Week 1"));
    // The second course shares the folder and also names "Week 1.db", without a new file being
    // made.
    selectCourse(QStringLiteral("Grade 3 again"));
    data::Table *lessons = dm->lesson.lessons();
    lessons->append();
    lessons->setString(field::Lesson_Title, QStringLiteral("Week 1"));
    lessons->setString(field::Lesson_Fname, QStringLiteral("Week 1.db"));
    lessons->post();
    selectCourse(QStringLiteral("Grade 3: Week 1"));
    CourseRemoval removal(dm->lesson);
    removal.run();
    const QStringList left = everything();
    // The shared file keeps its words, while "Week 2.db", named only by the removed course, is
    // gone.
    EXPECT_TRUE(left.contains("table lessons/Grade 3 Week 1/Week 1.db: cat,dog"));
    EXPECT_TRUE(left.filter("Week 2.db").isEmpty());
}

TEST_P(CourseRemovalTest, TheEditorsDeleteAsksAndRemoves)
{
    messages.answerNext(Answer::Yes);
    EXPECT_TRUE(authoring::askAndRemoveCourse(dm->lesson));
    // Answering Yes removes the course and its whole folder.
    EXPECT_EQ(everything().filter("course ").size(), 1);
    EXPECT_FALSE(QDir(courseDir()).exists());
}

} // namespace
