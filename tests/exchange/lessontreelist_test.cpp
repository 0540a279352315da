// The export's selection tree read from an installation's tables.
#include "exchangefixture.h"

#include "exchange/lessontreelist.h"

#include <QMap>

using namespace vordana;

namespace {

// Eleven courses give names that start alike (Course 1, 10 and 11), and the expectations check
// that Course 1 gets neither Ten nor Eleven.
TEST(LessonTreeListTest, ACourseListsOnlyItsOwnLessons)
{
    test::TempDir dir;
    test::Installation school{dir.file("school")};
    QList<double> number;
    for (int i = 1; i <= 11; ++i)
        number << school.addCourse(QStringLiteral("Course %1").arg(i));
    school.addLesson(number[0], "One b", {"cat"});
    school.addLesson(number[9], "Ten", {"dog"});
    // One a is added after One b but listed first, because lessons come out sorted by title.
    school.addLesson(number[0], "One a", {"sun"});
    school.addLesson(number[10], "Eleven", {"hat"});
    {
        data::Table lessons; // lessons of a course that does not exist, and of none
        lessons.setTableName(school.file(data::tables::lessons().fileName));
        lessons.open();
        // One stray lesson names course 99, which no course has, and the other has no course at
        // all. Neither shows up, and the count of 11 shows that no extra course appears.
        for (const QVariant &course : {QVariant(99.0), QVariant()}) {
            lessons.append();
            lessons.setValue("Course_Number", course);
            lessons.setString("Lesson_Title", "Stray");
            lessons.post();
        }
    }
    // The map is keyed by name, so the order in which lessonTreeOf returns courses does not matter
    // here.
    QMap<QString, QStringList> tree;
    for (const exchange::TreeCourse &c : exchange::lessonTreeOf(school.root()))
        tree.insert(c.name, c.lessonTitles);
    ASSERT_EQ(tree.size(), 11);
    EXPECT_EQ(tree.value("Course 1"), QStringList({"One a", "One b"}));
    EXPECT_EQ(tree.value("Course 10"), QStringList({"Ten"}));
    EXPECT_EQ(tree.value("Course 11"), QStringList({"Eleven"}));
    for (int i = 2; i <= 9; ++i)
        EXPECT_TRUE(tree.value(QStringLiteral("Course %1").arg(i)).isEmpty()) << i;
}

} // namespace
