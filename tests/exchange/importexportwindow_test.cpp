// The import/export window offscreen: its tabs, the selection tree, Select
// All and None from the keyboard, an export and an import through its
// buttons, and the Import tab chosen for a package opened with the program.
#include "exchangefixture.h"

#include "exchange/importexportwindow.h"
#include "exchange/packagefiles.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace vordana;
using exchange::ImportExportWindow;

namespace {

// Each test gets its own temporary folder and installation. Members are built in declaration order
// before the constructor body runs, so the window already exists when the environment is set and
// the courses are added below.
class ImpExpWindowTest : public ::testing::Test {
protected:
    ImpExpWindowTest()
    {
        // Points the XDG data folder into the temporary folder, so anything kept there stays
        // inside the test.
        qputenv("XDG_DATA_HOME", dir.file("data").toUtf8());
        const double bee = school.addCourse("Spelling Bee");
        // Week 2 is added before Week 1, and Animals after Spelling Bee, yet the expected tree
        // reads Animals, Empty, Spelling Bee/Week 1, Spelling Bee/Week 2: courses and lessons are
        // listed by name, not in the order they were added.
        school.addLesson(bee, "Week 2", {"rhythm"});
        school.addLesson(bee, "Week 1", {"necessary"});
        school.addLesson(school.addCourse("Animals"), "Pets", {"cat"});
        // A course with no lessons still appears as a top-level node, which lessonNodes shows by
        // name with no mark.
        school.addCourse("Empty");
        school.enter();
    }

    // ASSERT_TRUE in a void helper only leaves the helper, so the calling test keeps running after
    // a failed wait.
    void show()
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Finds a child widget by its object name and reports a missing one, with that name, as a test
    // failure.
    template <class T> T *control(const char *name) const
    {
        T *found = window.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QTreeWidget *tree() const { return control<QTreeWidget>("lessonTree"); }

    // Each lesson node as "course/lesson" with its mark.
    QStringList lessonNodes() const
    {
        QStringList out;
        // Top-level items are courses and their children are lessons, so a ticked Week 2 under
        // Spelling Bee comes out as "Spelling Bee/Week 2 [x]".
        for (int i = 0; i < tree()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *course = tree()->topLevelItem(i);
            if (course->childCount() == 0)
                out << course->text(0);
            for (int j = 0; j < course->childCount(); ++j)
                out << course->text(0) + "/" + course->child(j)->text(0) +
                           (course->child(j)->checkState(0) == Qt::Checked ? " [x]" : " [ ]");
        }
        return out;
    }

    test::TempDir dir;
    test::Installation school{dir.file("school")};
    test::ScriptedMessages messages;
    ImportExportWindow window;
};

TEST_F(ImpExpWindowTest, OpeningMakesTheWorkingFoldersAndListsEveryLessonUnticked)
{
    show();
    EXPECT_EQ(window.windowTitle(), "Vordana Import/Export");
    // The first show gives one message for each working folder it creates under the installation
    // root, ExportFiles before ImportFiles.
    EXPECT_EQ(messages.texts(), QStringList({"Created Directory:" + school.root() + "ExportFiles/",
                                             "Created Directory:" + school.root() + "ImportFiles/"}));
    auto *pages = control<QTabWidget>("pages");
    ASSERT_EQ(pages->count(), 3);
    const QStringList captions = {pages->tabText(0), pages->tabText(1), pages->tabText(2)};
    const QStringList hints = {pages->tabToolTip(0), pages->tabToolTip(1), pages->tabToolTip(2)};
    EXPECT_EQ(captions, QStringList({"Export", "Import", "Internet"}));
    EXPECT_EQ(hints, QStringList({"Export Lessons", "Import Lessons", "Access Lessons from the Internet"}));
    EXPECT_FALSE(control<QPushButton>("getLessonsButton")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("sendLessonsButton")->isEnabled());
    EXPECT_FALSE(control<QProgressBar>("exportProgress")->isVisible());

    EXPECT_EQ(lessonNodes(), QStringList({"Animals/Pets [ ]", "Empty", "Spelling Bee/Week 1 [ ]",
                                          "Spelling Bee/Week 2 [ ]"}));
    // After sorting, item 0 is Animals: course nodes carry no check box, and only lessons do.
    EXPECT_FALSE(tree()->topLevelItem(0)->flags() & Qt::ItemIsUserCheckable) << "courses have no check box";

    messages.clear();
    window.hide();
    // Hiding and showing again runs the folder step a second time, now with both folders already
    // in place.
    show();
    EXPECT_TRUE(messages.texts().isEmpty()) << "existing folders give no message";
}

TEST_F(ImpExpWindowTest, SelectAllNoneAndSpaceSetTheMarks)
{
    show();
    // Select All ticks each lesson, and the Empty course has no mark to change.
    QTest::mouseClick(control<QPushButton>("selectAllButton"), Qt::LeftButton);
    EXPECT_EQ(lessonNodes(), QStringList({"Animals/Pets [x]", "Empty", "Spelling Bee/Week 1 [x]",
                                          "Spelling Bee/Week 2 [x]"}));
    QTest::mouseClick(control<QPushButton>("selectNoneButton"), Qt::LeftButton);
    EXPECT_EQ(lessonNodes(), QStringList({"Animals/Pets [ ]", "Empty", "Spelling Bee/Week 1 [ ]",
                                          "Spelling Bee/Week 2 [ ]"}));

    tree()->setFocus();
    // Item 2 is Spelling Bee, and its child 1 is Week 2 because lessons sort by title. Space on
    // the focused tree toggles only that current item.
    tree()->setCurrentItem(tree()->topLevelItem(2)->child(1));
    QTest::keyClick(tree(), Qt::Key_Space);
    EXPECT_EQ(lessonNodes(), QStringList({"Animals/Pets [ ]", "Empty", "Spelling Bee/Week 1 [ ]",
                                          "Spelling Bee/Week 2 [x]"}));
}

TEST_F(ImpExpWindowTest, ExportAndImportThroughTheButtons)
{
    show();
    const QString destination = dir.file("stick");
    control<QLineEdit>("destinationBox")->setText(destination);
    // Only Spelling Bee/Week 1 is ticked, so the package must hold its word table and not the one
    // for Week 2.
    tree()->topLevelItem(2)->child(0)->setCheckState(0, Qt::Checked);
    QList<int> progress;
    // Collects every value the bar takes during the export, because the bar is hidden again by the
    // time the click returns.
    QObject::connect(control<QProgressBar>("exportProgress"), &QProgressBar::valueChanged,
                     [&progress](int v) { progress << v; });
    messages.clear();

    // The checks right after the click show that the export runs to its end within the click.
    QTest::mouseClick(control<QPushButton>("exportButton"), Qt::LeftButton);

    ASSERT_EQ(messages.texts(), QStringList({"Export Complete"}));
    EXPECT_EQ(messages.shown()[0].icon, Messages::Icon::Confirmation);
    EXPECT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.value(progress.size() - 1), 100);
    EXPECT_FALSE(control<QProgressBar>("exportProgress")->isVisible());
    EXPECT_TRUE(control<QPushButton>("exportButton")->isEnabled());
    const QStringList exported = [&] {
        QStringList names;
        for (const test::ZipItem &item : test::readZip(destination + "/" + exchange::packageFileName))
            names << item.name;
        return names;
    }();
    EXPECT_TRUE(exported.contains("Spelling Bee/Week 1.db"));
    EXPECT_FALSE(exported.contains("Spelling Bee/Week 2.db"));

    // The same package read back: the course and lesson exist, both kept.
    messages.clear();
    // Queued answers are used in the order the questions come: the course question first, then the
    // lesson question. No keeps the existing entries.
    messages.answerNext(Messages::Answer::No);
    messages.answerNext(Messages::Answer::No);
    window.chooseImportFile(destination + "/" + exchange::packageFileName);
    // Choosing a file switches the window to the Import tab, which is index 1.
    EXPECT_EQ(control<QTabWidget>("pages")->currentIndex(), 1);
    QTest::mouseClick(control<QPushButton>("importButton"), Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList({"Course already Exists:Spelling Bee Overwrite?",
                                             "Lesson already Exists:Week 1 Overwrite?", "Import Complete."}));
    EXPECT_FALSE(control<QProgressBar>("importProgress")->isVisible());
    EXPECT_TRUE(control<QPushButton>("importButton")->isEnabled());
}

TEST_F(ImpExpWindowTest, AMissingImportFileIsReported)
{
    show();
    messages.clear();
    control<QLineEdit>("importFileBox")->setText(dir.file("nothing here.VDZ"));
    QTest::mouseClick(control<QPushButton>("importButton"), Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList({"Unable to access import file."}));
}

} // namespace
