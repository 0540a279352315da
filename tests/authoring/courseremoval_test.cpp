// Deleting a course with its lessons and their word files: the question,
// Yes and No, and a failure injected at each step leaving everything as it
// was.
#include "authoring/courseremoval.h"
#include "authoring/lessonwizardflow.h"

#include "authoringfixture.h"
#include "base/error.h"

#include <QDirIterator>

using namespace vordana;
using authoring::CourseRemoval;
using Step = CourseRemoval::Step;
using Answer = Messages::Answer;

namespace {

class CourseRemovalTest : public test::AuthoringTest {
protected:
    CourseRemovalTest()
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
        ASSERT_TRUE(dm->lesson.courses()->locate({field::Course_Name}, {name}));
    }
    void makeLesson(const QString &title, const QString &words)
    {
        authoring::NewLessonFlow flow(dm->lesson);
        flow.start();
        ASSERT_TRUE(flow.stepOneNext(true));
        ASSERT_TRUE(flow.stepTwoNext(title, QStringLiteral("Ms Hill"), QStringLiteral("Peedy")));
        ASSERT_TRUE(flow.stepThreeNext(words));
        ASSERT_TRUE(flow.stepFourNext());
        ASSERT_TRUE(flow.finish(true));
    }

    // Everything a course removal may touch, as text: the course and lesson
    // records, and every file below lessons/ with its words.
    QStringList everything()
    {
        QStringList out;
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
        QDirIterator it(paths::join(root(), "lessons"), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QString entry = "file " + QDir(root()).relativeFilePath(path);
            if (it.fileInfo().isFile()) {
                data::Table words;
                words.setTableName(path);
                words.open();
                entry += ": " + wordsOf(words).join(',');
            }
            out << entry;
        }
        out.sort();
        return out;
    }
};

TEST_F(CourseRemovalTest, YesRemovesTheCourseItsLessonsAndTheirWordsOnly)
{
    CourseRemoval removal(dm->lesson);
    EXPECT_EQ(removal.question(), "Delete the course 'Grade 3: Week 1' with its 2 lessons and their words?");
    removal.run();
    const QStringList left = everything();
    EXPECT_EQ(left.filter("course ").size(), 1);
    EXPECT_TRUE(left.filter("course ").first().endsWith("|Other"));
    EXPECT_EQ(left.filter("lesson ").size(), 1);
    EXPECT_EQ(left.filter("file "), (QStringList{"file lessons/Other", "file lessons/Other/Week 1.db: tree"}));
    EXPECT_EQ(dm->lesson.courses()->asString(field::Course_Name), "Other");
    EXPECT_EQ(dm->lesson.lessons()->recordCount(), 1);
}

TEST_F(CourseRemovalTest, NoKeepsEverything)
{
    const QStringList before = everything();
    messages.answerNext(Answer::No);
    EXPECT_FALSE(authoring::askAndRemoveCourse(dm->lesson));
    EXPECT_EQ(messages.texts(), QStringList{"Delete the course 'Grade 3: Week 1' with its 2 lessons and their words?"});
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(dm->lesson.courses()->asString(field::Course_Name), "Grade 3: Week 1");
}

TEST_F(CourseRemovalTest, AFailureAtAnyStepLeavesEverythingAsItWas)
{
    const QStringList before = everything();
    // Moving the first word file, the second, and deleting the records.
    const QList<std::pair<Step, int>> failures = {{Step::MoveWordFile, 0}, {Step::MoveWordFile, 1},
                                                  {Step::DeleteRecords, 0}};
    for (const auto &[step, occurrence] : failures) {
        selectCourse(QStringLiteral("Grade 3: Week 1"));
        CourseRemoval removal(dm->lesson);
        int seen = 0;
        removal.beforeStep = [&, step = step, occurrence = occurrence](Step at) {
            if (at == step && seen++ == occurrence)
                throw Error(QStringLiteral("injected"));
        };
        EXPECT_THROW(removal.run(), Error);
        EXPECT_EQ(everything(), before) << int(step) << " " << occurrence;
    }
    // The word table still shows the words of the current lesson.
    selectCourse(QStringLiteral("Grade 3: Week 1"));
    dm->lesson.lessons()->first();
    ASSERT_TRUE(dm->lesson.words()->isOpen());
    EXPECT_EQ(wordsOf(*dm->lesson.words()), (QStringList{"cat", "dog"}));
}

TEST_F(CourseRemovalTest, AWordFileThatCannotBeMovedStopsTheRemoval)
{
    const QStringList before = everything();
    // Just before the second word file is moved, the one not yet moved
    // vanishes, so its real move fails.
    const QStringList names = {"Week 1", "Week 2"};
    CourseRemoval removal(dm->lesson);
    int moves = 0;
    removal.beforeStep = [&](Step at) {
        if (at == Step::MoveWordFile && moves++ == 1)
            for (const QString &name : names)
                QFile::rename(wordFile(name + ".db"), wordFile(name + ".gone"));
    };
    EXPECT_THROW(removal.run(), Error);
    for (const QString &name : names)
        QFile::rename(wordFile(name + ".gone"), wordFile(name + ".db"));
    EXPECT_EQ(everything(), before);
}

TEST_F(CourseRemovalTest, AWordFileAnotherCourseAlsoNamesStays)
{
    // An older installation: two courses sharing one folder, each with a
    // lesson of the same file name.
    addCourse(QStringLiteral("Grade 3 again"), QStringLiteral("Grade 3 Week 1"));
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
    EXPECT_TRUE(left.contains("file lessons/Grade 3 Week 1/Week 1.db: cat,dog"));
    EXPECT_FALSE(left.contains("file lessons/Grade 3 Week 1/Week 2.db: sun"));
}

TEST_F(CourseRemovalTest, TheEditorsDeleteAsksAndRemoves)
{
    messages.answerNext(Answer::Yes);
    EXPECT_TRUE(authoring::askAndRemoveCourse(dm->lesson));
    EXPECT_EQ(everything().filter("course ").size(), 1);
    EXPECT_FALSE(QDir(courseDir()).exists());
}

} // namespace
