// The course and lesson tree, offscreen, on a temporary installation:
// filling from the results data module, the selection errors, the hand-over
// of a chosen lesson to the session (data module moved, session record
// appended unposted), the keys and buttons, and Merlin's tour.
#include "session/lessontree.h"

#include "assistant/speakingcharacter.h"
#include "data/sharedtables.h"
#include "data/naming.h"
#include "data/programvalues.h"
#include "data/table.h"
#include "data/tablefile.h"
#include "data/tables.h"
#include "data/studentdisplay.h"
#include "results/reportpreview.h"
#include "results/resultstables.h"
#include "session/sessiondates.h"
#include "session/sessionwindow.h"
#include "session/worksheetdialog.h"
#include "support/whenshown.h"
#include "support/pdfwords.h"
#include "support/silentplayer.h"
#include "support/recordingagent.h"
#include "support/scriptedmessages.h"
#include "support/testsupport.h"
#include "support/qstringprinter.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QSpinBox>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace vordana;
using session::LessonTreeWindow;
using State = data::Table::State;

namespace {

// PrepareSession and the worksheet button show this when nothing is selected, and courseOnlyError
// when a course node is selected instead of a lesson.
const QString noLessonError =
    QStringLiteral("You must select a lesson! Click on one of the \"+\" signs, then click on a lesson.");
const QString courseOnlyError = QStringLiteral(
    "You must select a lesson not just a course! Click on one of the \"+\" signs, then click on a lesson.");

// One tree node and its children's texts, as the tree shows them.
struct Shown {
    QString text;
    QStringList children;
    bool operator==(const Shown &) const = default;
};

// gtest uses this to print a node as "text [child, child]" when a comparison fails.
void PrintTo(const Shown &node, std::ostream *os)
{
    *os << node.text.toStdString() << " [" << node.children.join(QStringLiteral(", ")).toStdString() << "]";
}

// Each test gets a fresh temporary installation with the shared tables opened. startupComplete
// stays true while the test runs. The tree is built last because it holds references to the
// results module, the session window and the speaking character.
class LessonTreeTest : public ::testing::Test {
protected:
    LessonTreeTest()
    {
        test::makeInstallationTables(dir.path());
        shared = test::makeSharedTables();
        test::openSharedTables(*shared);
        programValues().startupComplete = true;
        resultsModule = std::make_unique<results::ResultsTables>();
        // The agent pointer is taken before ownership moves into the speaking character, so tests
        // can read and clear its calls. The session window gets a recorder and a silent player of
        // its own, so its speech never mixes with the tour's calls.
        auto owned = std::make_unique<test::RecordingAgent>();
        agent = owned.get();
        speakingCharacter = std::make_unique<assistant::SpeakingCharacter>(std::move(owned));
        sessionWindow = std::make_unique<session::SessionWindow>(shared->lesson, shared->student, shared->phrases, *speakingCharacter,
                                                               std::make_unique<test::RecordingAgent>(),
                                                               std::make_unique<test::SilentPlayer>());
        tree = std::make_unique<LessonTreeWindow>(shared->lesson, shared->accounts, shared->student, *resultsModule, *sessionWindow, *speakingCharacter);
    }

    // The tree is destroyed while startupComplete is still true, and only then is the flag reset
    // for the next test.
    ~LessonTreeTest() override
    {
        tree.reset();
        programValues().startupComplete = false;
    }

    // Opens a cursor of the test's own on a file of the temporary installation, apart from the
    // shared tables, and returns the same table so calls can be chained, as storedSessionRecords
    // does.
    data::Table &openFile(data::Table &t, const QString &name)
    {
        t.setTableName(dir.file(name));
        t.open();
        return t;
    }

    // The number is read after post, so it is the one the table assigned. In addSpellingBee, Grade
    // 3 gets 1 and Spelling Bee gets 2.
    double addCourse(const QString &name)
    {
        data::Table courses;
        openFile(courses, QStringLiteral("Courses.DB"));
        courses.append();
        courses.setString(QStringLiteral("Course_Name"), name);
        courses.setString(QStringLiteral("Course_Path"), data::naming::coursePathFor(name));
        courses.post();
        return courses.asFloat(QStringLiteral("Course_Number"));
    }

    // A lesson of the named course, with its word table holding the words.
    double addLesson(const QString &course, const QString &title, const QStringList &words = {})
    {
        data::Table courses;
        openFile(courses, QStringLiteral("Courses.DB"));
        EXPECT_TRUE(courses.locate({QStringLiteral("Course_Name")}, {course}));
        data::Table lessons;
        openFile(lessons, QStringLiteral("LESSONS.DB"));
        lessons.append();
        lessons.setFloat(QStringLiteral("Course_Number"), courses.asFloat(QStringLiteral("Course_Number")));
        lessons.setString(QStringLiteral("Lesson_Title"), title);
        lessons.setString(QStringLiteral("Lesson_Fname"), data::naming::lessonFnameFor(title));
        lessons.post();

        const QString file = data::naming::wordTableFile(programValues().rootDirectory,
                                                         courses.asString(QStringLiteral("Course_Path")),
                                                         lessons.asString(QStringLiteral("Lesson_Fname")));
        QDir().mkpath(QFileInfo(file).path());
        data::createTableFile(file, data::tables::words());
        data::Table wordTable;
        wordTable.setTableName(file);
        wordTable.open();
        for (const QString &word : words) {
            wordTable.append();
            wordTable.setString(QStringLiteral("Word"), word);
            wordTable.post();
        }
        return lessons.asFloat(QStringLiteral("Lesson_Number"));
    }

    // The first post assigns Student_Number. Result_Fname is derived from that number, so it can
    // only be set in a second edit. In addSpellingBee, amy gets 1 and bob gets 2.
    double addStudent(const QString &login)
    {
        data::Table students;
        openFile(students, QStringLiteral("Students.DB"));
        students.append();
        students.setString(QStringLiteral("Login_Name"), login);
        students.post();
        const double number = students.asFloat(QStringLiteral("Student_Number"));
        students.edit();
        students.setString(QStringLiteral("Result_Fname"), data::naming::resultFnameFor(qint64(number)));
        students.post();
        return number;
    }

    // The login makes the student current in the student lookup table.
    void logIn(const QString &login)
    {
        // The refresh lets the lookup cursor see students that other cursors added after it
        // opened. A failed ASSERT here ends only this helper, not the test.
        data::Table &lookUp = *shared->student.student();
        lookUp.refresh();
        ASSERT_TRUE(lookUp.locate({QStringLiteral("Login_Name")}, {login}));
    }

    // The session records as stored in the file, read by a cursor of its own.
    int storedSessionRecords()
    {
        // A separate cursor counts only posted records, so an appended but unposted session record
        // in the shared tables still reads as zero here.
        data::Table t;
        return openFile(t, QStringLiteral("Testrslt.DB")).recordCount();
    }

    void show()
    {
        // The tree fills its view when shown, so tests wait until the window is exposed before
        // reading nodes or controls.
        tree->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tree.get()));
    }

    // A missing control makes the test fail, and the null pointer is still returned.
    template <class T> T *control(const char *name) const
    {
        T *found = tree->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QTreeWidget *treeView() const { return control<QTreeWidget>("lessonTree"); }

    // Reads only two levels, courses and their lessons, in the order the view shows them.
    QList<Shown> shownNodes() const
    {
        QList<Shown> out;
        for (int i = 0; i < treeView()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *course = treeView()->topLevelItem(i);
            Shown node{course->text(0), {}};
            for (int j = 0; j < course->childCount(); ++j)
                node.children << course->child(j)->text(0);
            out << node;
        }
        return out;
    }

    // findItems without a recursive flag searches only top-level items, so the course name must
    // match exactly one course. With no lesson given, or no course found, it returns the course
    // node or null.
    QTreeWidgetItem *node(const QString &course, const QString &lesson = {}) const
    {
        const QList<QTreeWidgetItem *> courses = treeView()->findItems(course, Qt::MatchExactly);
        EXPECT_EQ(courses.size(), 1) << course.toStdString();
        if (courses.isEmpty() || lesson.isEmpty())
            return courses.value(0);
        for (int j = 0; j < courses[0]->childCount(); ++j) {
            if (courses[0]->child(j)->text(0) == lesson)
                return courses[0]->child(j);
        }
        ADD_FAILURE() << "no lesson " << lesson.toStdString();
        return nullptr;
    }

    // setCurrentItem makes the item current and selected, which is the choice that PrepareSession
    // and the worksheet button read.
    void select(QTreeWidgetItem *item) { treeView()->setCurrentItem(item); }

    // A course of two lessons and a logged-in student, the usual start.
    void addSpellingBee()
    {
        addStudent(QStringLiteral("amy"));
        addStudent(QStringLiteral("bob"));
        addCourse(QStringLiteral("Grade 3"));
        addLesson(QStringLiteral("Grade 3"), QStringLiteral("Week 1 Animals"), {QStringLiteral("cat")});
        addCourse(QStringLiteral("Spelling Bee"));
        addLesson(QStringLiteral("Spelling Bee"), QStringLiteral("Week 1"), {QStringLiteral("house")});
        addLesson(QStringLiteral("Spelling Bee"), QStringLiteral("Week 2"),
                  {QStringLiteral("garden"), QStringLiteral("forest")});
        logIn(QStringLiteral("bob"));
    }

    // Declared first, so it is destroyed last, after every table on it has gone.
    test::TempDir dir;
    test::ScriptedMessages messages;
    std::unique_ptr<data::SharedTables> shared;
    std::unique_ptr<results::ResultsTables> resultsModule;
    // Owned by speakingCharacter and valid as long as it lives.
    test::RecordingAgent *agent;
    std::unique_ptr<assistant::SpeakingCharacter> speakingCharacter;
    std::unique_ptr<session::SessionWindow> sessionWindow;
    std::unique_ptr<LessonTreeWindow> tree;
};

// ---- Filling the tree ----------------------------------------------------

TEST_F(LessonTreeTest, ListsEveryCourseWithItsLessonsAlphabeticallyLetterCaseAside)
{
    addCourse(QStringLiteral("Spelling Bee"));
    addCourse(QStringLiteral("apples"));
    addCourse(QStringLiteral("Grade 3"));
    addLesson(QStringLiteral("Spelling Bee"), QStringLiteral("week 2"));
    addLesson(QStringLiteral("Grade 3"), QStringLiteral("Zoo"));
    addLesson(QStringLiteral("Spelling Bee"), QStringLiteral("Week 1"));
    addLesson(QStringLiteral("Grade 3"), QStringLiteral("ants"));
    addLesson(QStringLiteral("Spelling Bee"), QStringLiteral("Animals"));
    show();

    const QList<Shown> expected = {
        {QStringLiteral("apples"), {}},
        {QStringLiteral("Grade 3"), {QStringLiteral("ants"), QStringLiteral("Zoo")}},
        {QStringLiteral("Spelling Bee"), {QStringLiteral("Animals"), QStringLiteral("Week 1"), QStringLiteral("week 2")}},
    };
    EXPECT_EQ(shownNodes(), expected);
    EXPECT_EQ(tree->windowTitle(), QStringLiteral("Course/Lesson Tree"));
    EXPECT_EQ(treeView()->toolTip(), QStringLiteral("Select a Lesson and click practice or test"));
    EXPECT_FALSE(node(QStringLiteral("Grade 3"))->isExpanded()) << "the user opens a course with its +";
    EXPECT_TRUE(messages.texts().isEmpty());
}

// Names such as Course 1, Course 10 and Course 11 sort as text, not as numbers. Each lesson must
// appear only under the course whose number it carries. The lesson with Course_Number 12 has no
// course and appears nowhere. "week 1" and "Week 1" are equal when case is ignored, so they stay
// in the order they were added.
TEST_F(LessonTreeTest, ACourseShowsOnlyItsOwnLessonsAndEqualTitlesKeepTheLessonTablesOrder)
{
    for (const char *name : {"Course 1", "Course 2", "Course 3", "Course 4", "Course 5", "Course 6", "Course 7",
                             "Course 8", "Course 9", "Course 10", "Course 11"})
        addCourse(QString::fromLatin1(name));
    addLesson(QStringLiteral("Course 11"), QStringLiteral("week 1"));
    addLesson(QStringLiteral("Course 1"), QStringLiteral("Nouns"));
    addLesson(QStringLiteral("Course 11"), QStringLiteral("Week 1"));
    addLesson(QStringLiteral("Course 10"), QStringLiteral("Verbs"));
    {
        data::Table lessons;
        openFile(lessons, QStringLiteral("LESSONS.DB"));
        lessons.append();
        lessons.setFloat(QStringLiteral("Course_Number"), 12);
        lessons.setString(QStringLiteral("Lesson_Title"), QStringLiteral("Of no course"));
        lessons.post();
    }
    show();

    // Courses without lessons are left out of the comparison; the count below checks that all
    // eleven are still shown.
    QList<Shown> withLessons;
    for (const Shown &course : shownNodes())
        if (!course.children.isEmpty())
            withLessons << course;
    const QList<Shown> expected = {
        {QStringLiteral("Course 1"), {QStringLiteral("Nouns")}},
        {QStringLiteral("Course 10"), {QStringLiteral("Verbs")}},
        {QStringLiteral("Course 11"), {QStringLiteral("week 1"), QStringLiteral("Week 1")}},
    };
    EXPECT_EQ(withLessons, expected);
    EXPECT_EQ(treeView()->topLevelItemCount(), 11);
}

TEST_F(LessonTreeTest, CoursesShowABookAndLessonsAPageHighlightedWhenSelected)
{
    addCourse(QStringLiteral("Grade 3"));
    addLesson(QStringLiteral("Grade 3"), QStringLiteral("Week 1"));
    show();

    const QSize size = treeView()->iconSize();
    const QIcon book = node(QStringLiteral("Grade 3"))->icon(0);
    const QIcon page = node(QStringLiteral("Grade 3"), QStringLiteral("Week 1"))->icon(0);
    ASSERT_FALSE(book.isNull());
    ASSERT_FALSE(page.isNull());
    EXPECT_NE(book.pixmap(size).toImage(), page.pixmap(size).toImage());
    // The lesson icon must look different in its selected mode, which is how a chosen lesson is
    // highlighted.
    EXPECT_NE(page.pixmap(size, QIcon::Selected).toImage(), page.pixmap(size, QIcon::Normal).toImage());
}

TEST_F(LessonTreeTest, ProgressBarTakesTheButtonsPlaceWhileTheTreeFills)
{
    addCourse(QStringLiteral("Spelling Bee"));
    addCourse(QStringLiteral("apples"));
    addCourse(QStringLiteral("Grade 3"));
    auto *bar = control<QProgressBar>("fillProgress");
    const QList<QPushButton *> buttons = {control<QPushButton>("cancelButton"), control<QPushButton>("practiceButton"),
                                          control<QPushButton>("testButton")};
    struct Seen {
        int value;
        int maximum;
        bool barShown;
        bool aButtonShown;
    };
    QList<Seen> seen;
    // Each time the bar's value changes, the handler records the value, the maximum and which
    // widgets are visible. This gives a picture of the window at every step of the fill.
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) {
        bool aButtonShown = false;
        for (QPushButton *b : buttons)
            aButtonShown = aButtonShown || !b->isHidden();
        seen.append({value, bar->maximum(), !bar->isHidden(), aButtonShown});
    });
    show();

    // Three courses give the values 1, 2 and 3 against a maximum of 3. The buttons are hidden at
    // every step and come back only once the bar is hidden again.
    ASSERT_EQ(seen.size(), 3) << "one step for each course";
    for (int i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].value, i + 1) << "the course's record number";
        EXPECT_EQ(seen[i].maximum, 3);
        EXPECT_TRUE(seen[i].barShown);
        EXPECT_FALSE(seen[i].aButtonShown);
    }
    EXPECT_TRUE(bar->isHidden());
    for (QPushButton *b : buttons)
        EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();
}

// The results module's course and lesson tables are closed until the tree is shown and are closed
// again by reject. The second showing picks up the course and lesson added in between, and it
// starts with nothing selected.
TEST_F(LessonTreeTest, EachShowingReadsTheTablesAfreshAndClosingClosesThem)
{
    addCourse(QStringLiteral("Grade 3"));
    results::ResultsTables &results = *resultsModule;
    EXPECT_FALSE(results.courses()->isOpen()) << "closed until the tree opens them";
    show();
    EXPECT_TRUE(results.courses()->isOpen());
    EXPECT_TRUE(results.lessons()->isOpen());
    select(node(QStringLiteral("Grade 3")));
    tree->reject();
    EXPECT_FALSE(results.courses()->isOpen());
    EXPECT_FALSE(results.lessons()->isOpen());

    addCourse(QStringLiteral("Grade 4"));
    addLesson(QStringLiteral("Grade 3"), QStringLiteral("Week 1"));
    show();
    const QList<Shown> expected = {{QStringLiteral("Grade 3"), {QStringLiteral("Week 1")}},
                                   {QStringLiteral("Grade 4"), {}}};
    EXPECT_EQ(shownNodes(), expected);
    EXPECT_TRUE(treeView()->selectedItems().isEmpty()) << "each showing starts without a choice";
}

// The shared course and lesson cursors are placed on Spelling Bee and Week 2 first. Filling must
// not move them.
TEST_F(LessonTreeTest, FillingLeavesTheSharedCourseAndLessonWhereTheyStand)
{
    addSpellingBee();
    data::SharedTables &dm = *shared;
    dm.lesson.courses()->refresh();
    ASSERT_TRUE(dm.lesson.courses()->locate({QStringLiteral("Course_Name")}, {QStringLiteral("Spelling Bee")}));
    ASSERT_TRUE(dm.lesson.lessons()->locate({QStringLiteral("Lesson_Title")}, {QStringLiteral("Week 2")}));
    show();
    EXPECT_EQ(dm.lesson.courses()->asString(QStringLiteral("Course_Name")), QStringLiteral("Spelling Bee"));
    EXPECT_EQ(dm.lesson.lessons()->asString(QStringLiteral("Lesson_Title")), QStringLiteral("Week 2"));
}

// ---- Choosing a lesson -----------------------------------------------------

TEST_F(LessonTreeTest, WithoutCoursesTheTreeIsEmptyAndBothChoicesAskForALesson)
{
    show();
    EXPECT_EQ(treeView()->topLevelItemCount(), 0);
    EXPECT_FALSE(tree->PrepareSession(false));
    EXPECT_FALSE(tree->PrepareSession(true));
    EXPECT_EQ(messages.texts(), QStringList({noLessonError, noLessonError}));
    EXPECT_EQ(messages.shown().value(0).icon, Messages::Icon::Error);
    EXPECT_EQ(messages.shown().value(0).buttons, Messages::Buttons::Ok);
    EXPECT_EQ(shared->student.sessions()->state(), State::Browse);
    EXPECT_EQ(storedSessionRecords(), 0);
}

// A selected course node is refused in both modes with courseOnlyError, and the dialog is not
// accepted.
TEST_F(LessonTreeTest, ACourseAloneIsNoLessonAndNothingIsWritten)
{
    addSpellingBee();
    show();
    select(node(QStringLiteral("Spelling Bee")));
    EXPECT_FALSE(tree->PrepareSession(false));
    EXPECT_FALSE(tree->PrepareSession(true));
    EXPECT_EQ(messages.texts(), QStringList({courseOnlyError, courseOnlyError}));
    EXPECT_EQ(shared->student.sessions()->state(), State::Browse);
    EXPECT_EQ(storedSessionRecords(), 0);
    EXPECT_NE(tree->result(), QDialog::Accepted);
}

TEST_F(LessonTreeTest, PracticeAppendsTheUnpostedSessionRecordOfTheChosenLesson)
{
    addSpellingBee();
    show();
    select(node(QStringLiteral("Spelling Bee"), QStringLiteral("Week 2")));

    // Last_Accessed must lie between the day counts taken before and after the call. Last_Date is
    // compared with both dates, because the call may run past midnight.
    const QDateTime before = QDateTime::currentDateTime();
    ASSERT_TRUE(tree->PrepareSession(false));
    const QDateTime after = QDateTime::currentDateTime();

    EXPECT_TRUE(messages.texts().isEmpty());
    data::Table &record = *shared->student.sessions();
    ASSERT_EQ(record.state(), State::Insert) << "the session window posts it";
    EXPECT_EQ(storedSessionRecords(), 0);
    // The record carries bob's number 2, Spelling Bee's course number 2 and Week 2's lesson number
    // 3. The description is the course name, a space and the lesson title.
    EXPECT_EQ(record.asFloat(QStringLiteral("Student_Number")), 2.0) << "bob";
    EXPECT_EQ(record.asFloat(QStringLiteral("Course_Number")), 2.0);
    EXPECT_EQ(record.asFloat(QStringLiteral("Lesson_Number")), 3.0);
    EXPECT_EQ(record.asString(QStringLiteral("Description")), QStringLiteral("Spelling Bee Week 2"));
    EXPECT_EQ(record.asString(QStringLiteral("Test_Mode")), QStringLiteral("F"));
    EXPECT_EQ(record.asString(QStringLiteral("Practice_Mode")), QStringLiteral("T"));
    const double accessed = record.asFloat(QStringLiteral("Last_Accessed"));
    EXPECT_GE(accessed, session::dayCount(before));
    EXPECT_LE(accessed, session::dayCount(after));
    const QStringList today = {session::shortDate(before.date()), session::shortDate(after.date())};
    EXPECT_TRUE(today.contains(record.asString(QStringLiteral("Last_Date"))))
        << record.asString(QStringLiteral("Last_Date")).toStdString();
    EXPECT_TRUE(record.isNull(QStringLiteral("Test_Size")));

    // The result is already Accepted while the tree stays visible.
    EXPECT_EQ(tree->result(), QDialog::Accepted) << "the tree closes with OK once the session returns";
    EXPECT_TRUE(tree->isVisible());
}

// Test mode swaps the flags to Test_Mode "T" and Practice_Mode "F". Choosing Grade 3's only lesson
// gives course 1 and lesson 1.
TEST_F(LessonTreeTest, TestWritesTheOppositeModes)
{
    addSpellingBee();
    show();
    select(node(QStringLiteral("Grade 3"), QStringLiteral("Week 1 Animals")));
    ASSERT_TRUE(tree->PrepareSession(true));

    data::Table &record = *shared->student.sessions();
    ASSERT_EQ(record.state(), State::Insert);
    EXPECT_EQ(storedSessionRecords(), 0);
    EXPECT_EQ(record.asString(QStringLiteral("Test_Mode")), QStringLiteral("T"));
    EXPECT_EQ(record.asString(QStringLiteral("Practice_Mode")), QStringLiteral("F"));
    EXPECT_EQ(record.asString(QStringLiteral("Description")), QStringLiteral("Grade 3 Week 1 Animals"));
    EXPECT_EQ(record.asFloat(QStringLiteral("Course_Number")), 1.0);
    EXPECT_EQ(record.asFloat(QStringLiteral("Lesson_Number")), 1.0);
}

// After PrepareSession, the shared lesson cursors stand on the chosen course and lesson. The
// shared word table yields that lesson's words in the order they were added.
TEST_F(LessonTreeTest, TheChosenLessonBecomesCurrentAndItsWordsAreTheWordTable)
{
    addSpellingBee();
    data::SharedTables &dm = *shared;
    show();
    select(node(QStringLiteral("Spelling Bee"), QStringLiteral("Week 2")));
    ASSERT_TRUE(tree->PrepareSession(false));

    EXPECT_EQ(dm.lesson.courses()->asString(QStringLiteral("Course_Name")), QStringLiteral("Spelling Bee"));
    EXPECT_EQ(dm.lesson.lessons()->asString(QStringLiteral("Lesson_Title")), QStringLiteral("Week 2"));
    QStringList words;
    for (dm.lesson.words()->first(); !dm.lesson.words()->eof(); dm.lesson.words()->next())
        words << dm.lesson.words()->asString(QStringLiteral("Word"));
    EXPECT_EQ(words, QStringList({QStringLiteral("garden"), QStringLiteral("forest")}));
    EXPECT_TRUE(messages.texts().isEmpty()) << "every word table exists";
}

// The accounts' student table starts on its first record, amy. Preparing a session moves it to
// bob, who is logged in.
TEST_F(LessonTreeTest, TheStudentTableMovesToTheLoggedInStudent)
{
    addSpellingBee();
    data::Table &students = *shared->accounts.students();
    students.refresh();
    students.first();
    ASSERT_EQ(students.asString(QStringLiteral("Login_Name")), QStringLiteral("amy"));
    show();
    select(node(QStringLiteral("Grade 3"), QStringLiteral("Week 1 Animals")));
    ASSERT_TRUE(tree->PrepareSession(false));
    EXPECT_EQ(students.asString(QStringLiteral("Login_Name")), QStringLiteral("bob"));
}

// ---- Keys and buttons ------------------------------------------------------

TEST_F(LessonTreeTest, EnterInTheTreeChoosesPractice)
{
    addSpellingBee();
    show();
    QSignalSpy practice(control<QPushButton>("practiceButton"), &QPushButton::clicked);
    QSignalSpy test(control<QPushButton>("testButton"), &QPushButton::clicked);
    select(node(QStringLiteral("Spelling Bee")));
    treeView()->setFocus();
    QTest::keyClick(treeView(), Qt::Key_Return);

    EXPECT_EQ(practice.count(), 1);
    EXPECT_EQ(test.count(), 0);
    EXPECT_EQ(messages.texts(), QStringList({courseOnlyError}));
    EXPECT_TRUE(tree->isVisible());
}

// The course is expanded first so the lesson row has a visible rectangle. The mouse click on that
// row then selects the lesson.
TEST_F(LessonTreeTest, CancelClosesWithoutWritingAnything)
{
    addSpellingBee();
    show();
    QTreeWidgetItem *course = node(QStringLiteral("Spelling Bee"));
    treeView()->expandItem(course);
    QTreeWidgetItem *lesson = node(QStringLiteral("Spelling Bee"), QStringLiteral("Week 2"));
    QTest::mouseClick(treeView()->viewport(), Qt::LeftButton, {}, treeView()->visualItemRect(lesson).center());
    ASSERT_TRUE(lesson->isSelected());

    QTest::mouseClick(control<QPushButton>("cancelButton"), Qt::LeftButton);
    EXPECT_FALSE(tree->isVisible());
    EXPECT_EQ(tree->result(), QDialog::Rejected);
    EXPECT_EQ(shared->student.sessions()->state(), State::Browse);
    EXPECT_EQ(storedSessionRecords(), 0);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_FALSE(resultsModule->courses()->isOpen());
}

// ---- Guided tour -----------------------------------------------------------

TEST_F(LessonTreeTest, HatStartsMerlinsTourOnceAtATime)
{
    show();
    auto *hat = control<QLabel>("tourHat");
    QTest::mouseClick(hat, Qt::LeftButton);

    // The character walks beside the window to the tree's top left corner
    // and points there.
    const QRect frame = tree->frameGeometry();
    // The difference between frame height and client height is taken as the title bar. For
    // example, a frame at (100, 50) that is 30 pixels taller than the window, with the tree view
    // at (10, 40) inside it, gives GestureAt 110 120.
    const int titleBar = frame.height() - tree->height();
    const QPoint at = treeView()->mapTo(tree.get(), QPoint(0, 0));
    const QStringList expected = {
        "Connected 1",
        "Load Merlin merlin.acs",
        "LanguageID 1033",
        "Show 0",
        "Speak Hello. I am Merlin.|",
        test::RecordingAgent::moveBeside(*tree, at, 1000),
        QStringLiteral("GestureAt %1 %2").arg(frame.x() + at.x()).arg(frame.y() + titleBar + at.y()),
        "Speak This window lists all the courses available. Click on the + symbol next to any course to view all "
        "the lessons in that course.|",
        "Speak Then click on a lesson. Finally click Practice or Test to continue.|",
        "Play Greet",
        "Speak Thank you for your attention!|",
        "Hide 0",
    };
    EXPECT_EQ(agent->calls, expected);

    // A second click on the hat records no calls, and the window stays visible.
    agent->calls.clear();
    QTest::mouseClick(hat, Qt::LeftButton);
    EXPECT_TRUE(agent->calls.isEmpty()) << "nothing while the tour plays";
    EXPECT_TRUE(tree->isVisible()) << "the window stays usable";
}

// ---- Session dates ---------------------------------------------------------

TEST(SessionDates, DayCountCountsFrom30December1899WithTheTimeOfDayAsFraction)
{
    const struct {
        QDateTime when;
        double days;
    } cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {QDateTime(QDate(1900, 1, 1), QTime(12, 0)), 2.5},
        {QDateTime(QDate(2001, 1, 1), QTime(6, 0)), 36892.25},
        {QDateTime(QDate(2024, 3, 31), QTime(18, 0)), 45382.75},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(session::dayCount(c.when), c.days) << c.when.toString(Qt::ISODate).toStdString();
}

// ---- Worksheets ------------------------------------------------------------

TEST_F(LessonTreeTest, PrintWorksheetShowsOnlyForThoseThePermissionAllows)
{
    addSpellingBee();
    bool allowed = false;
    tree->setWorksheetPermission(Permission([&] { return allowed; }));
    show();
    EXPECT_FALSE(control<QPushButton>("worksheetButton")->isVisible());
    tree->hide();
    allowed = true;
    show();
    EXPECT_TRUE(control<QPushButton>("worksheetButton")->isVisible());
    EXPECT_EQ(control<QPushButton>("worksheetButton")->text(), QStringLiteral("Print &Worksheet\u2026"));
}

// The worksheet reads the selected lesson through the results module's
// tables: the shared current lesson stays where it was and nothing is
// written. Without a lesson selected it says what to select.
TEST_F(LessonTreeTest, PrintWorksheetTakesTheSelectedLessonAndMovesNoSharedRecord)
{
    addSpellingBee();
    shared->lesson.courses()->refresh();
    shared->lesson.courses()->first();
    const QString sharedCourse = shared->lesson.courses()->asString(QStringLiteral("Course_Name"));
    show();
    auto *print = control<QPushButton>("worksheetButton");
    print->click();
    select(node(QStringLiteral("Spelling Bee")));
    print->click();
    EXPECT_EQ(messages.texts(), QStringList({noLessonError, courseOnlyError}));

    select(node(QStringLiteral("Spelling Bee"), QStringLiteral("Week 2")));
    QStringList words;
    QString caption;
    // The handler runs when the next WorksheetDialog is shown. It reads the caption and the words,
    // then rejects the dialog so the click can return.
    test::whenShown<session::WorksheetDialog>([&](session::WorksheetDialog *dialog) {
        caption = dialog->findChild<QLabel *>()->text();
        for (const results::WorksheetWord &w : dialog->worksheet().words)
            words << w.word;
        dialog->reject();
    });
    print->click();
    EXPECT_EQ(caption, QStringLiteral("Worksheet and answer key for the lesson \"Week 2\" (2 words)."));
    EXPECT_EQ(words, QStringList({QStringLiteral("garden"), QStringLiteral("forest")}));
    // The shared course cursor is still on the record that first() put it on, and no session
    // record is stored.
    EXPECT_EQ(shared->lesson.courses()->asString(QStringLiteral("Course_Name")), sharedCourse);
    EXPECT_EQ(storedSessionRecords(), 0);
    EXPECT_TRUE(tree->isVisible());
}

// From the keyboard: the shuffle with its seed, the preview, and the PDF
// saved under the lesson's name with the seed on sheet and key.
TEST_F(LessonTreeTest, AShuffledWorksheetIsPreviewedAndSavedWithItsSeed)
{
    addSpellingBee();
    show();
    select(node(QStringLiteral("Spelling Bee"), QStringLiteral("Week 2")));
    QString proposed;
    int pages = 0;
    // The handlers are nested in the order the dialogs open: worksheet, preview, file dialog. Each
    // one is registered before the key or action that opens its window.
    test::whenShown<session::WorksheetDialog>([&](session::WorksheetDialog *dialog) {
        auto *seed = dialog->findChild<QSpinBox *>("seedBox");
        // The seed box is enabled only while shuffle is checked.
        EXPECT_FALSE(seed->isEnabled());
        QTest::keyClick(dialog->findChild<QCheckBox *>("shuffleCheck"), Qt::Key_Space);
        EXPECT_TRUE(seed->isEnabled());
        seed->setValue(777);
        test::whenShown<results::ReportPreview>([&](results::ReportPreview *preview) {
            pages = preview->findChild<QPrintPreviewWidget *>()->pageCount();
            test::whenShown<QFileDialog>([&](QFileDialog *files) {
                proposed = QFileInfo(files->selectedFiles().value(0)).fileName();
                files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(dir.file(QStringLiteral("sheet.pdf")));
                static_cast<QDialog *>(files)->accept();
            });
            preview->savePdfAction()->trigger();
            preview->reject();
        });
        QTest::keyClick(dialog->findChild<QPushButton *>("previewButton"), Qt::Key_Space);
    });
    QTest::keyClick(control<QPushButton>("worksheetButton"), Qt::Key_Space);
    // Two pages, the sheet and the key. The file dialog proposes the lesson title followed by "
    // worksheet.pdf".
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(proposed, QStringLiteral("Week 2 worksheet.pdf"));
    QStringList words;
    for (const test::PdfWord &w : test::readPdfWords(dir.file(QStringLiteral("sheet.pdf"))))
        words << w.text;
    EXPECT_EQ(words.count(QStringLiteral("777")), 2) << "the seed on the sheet and on the key";
    EXPECT_EQ(words.count(QStringLiteral("garden")), 1) << "only in the key";
}

// ---- Text size and contrast ------------------------------------------------

TEST_F(LessonTreeTest, TheLoggedInStudentsTextSizeAndContrastApply)
{
    addSpellingBee();
    show();
    const int usualPoints = QFontInfo(treeView()->font()).pixelSize();
    const QSize usualSize = tree->size();
    tree->hide();

    // Stores text size 200 and white on black for bob, the logged-in student.
    data::storeDisplay(*shared->accounts.displays(), shared->student.student()->asFloat("Student_Number"),
                       {200, data::Contrast::WhiteOnBlack});
    show();
    // At 200 the font's pixel size doubles, within one pixel. The icons grow to 40 by 40, and the
    // window grows enough that each visible button is at least its size hint.
    EXPECT_NEAR(QFontInfo(treeView()->font()).pixelSize(), 2 * usualPoints, 1);
    EXPECT_EQ(treeView()->iconSize(), QSize(40, 40));
    EXPECT_GT(tree->width(), usualSize.width());
    EXPECT_GT(tree->height(), usualSize.height());
    for (QPushButton *b : tree->findChildren<QPushButton *>()) {
        if (!b->isVisible())
            continue;
        EXPECT_LE(b->sizeHint().width(), b->width()) << b->objectName().toStdString();
        EXPECT_LE(b->sizeHint().height(), b->height()) << b->objectName().toStdString();
    }
    EXPECT_EQ(treeView()->palette().color(QPalette::Text), QColor(Qt::white));
    EXPECT_EQ(treeView()->palette().color(QPalette::Base), QColor(Qt::black));

    // After logging in amy, who has no stored display, the usual size and colours apply again.
    tree->hide();
    logIn(QStringLiteral("amy"));
    show();
    EXPECT_EQ(QFontInfo(treeView()->font()).pixelSize(), usualPoints) << "another student, the usual size";
    EXPECT_NE(treeView()->palette().color(QPalette::Base), QColor(Qt::black));
}

// shortDate follows the locale's short format. The C locale gives month/day/two-digit year, the US
// format drops leading zeros, the UK format keeps a four-digit year, and German uses dots.
TEST(SessionDates, ShortDateIsTheLocalesShortFormatAndFitsTheDateFields)
{
    const QDate date(2024, 3, 5);
    const struct {
        QLocale locale;
        const char *text;
    } cases[] = {
        {QLocale::c(), "03/05/24"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "3/5/24"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "05/03/2024"},
        {QLocale(QLocale::German, QLocale::Germany), "05.03.24"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(session::shortDate(date, c.locale), QString::fromLatin1(c.text)) << c.locale.name().toStdString();
}

} // namespace
