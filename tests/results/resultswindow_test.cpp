// The results viewer, offscreen, on a temporary installation: the filters
// that choices in the three boxes leave on the tables, what the result tabs
// show, closing and reopening, the central data module left alone, the
// reports' preview with Save as PDF, and the CSV export.
#include "results/resultswindow.h"

#include "data/sharedtables.h"
#include "ui/messageconfirmations.h"
#include "support/pdfwords.h"
#include "results/progresschart.h"
#include "results/reportpreview.h"
#include "results/resultstables.h"
#include "resultsfixture.h"
#include "support/qstringprinter.h"
#include "support/whenshown.h"
#include "ui/dbcontrols.h"
#include "ui/dbgrid.h"
#include "ui/tablemodel.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QTabWidget>
#include <QTest>

using namespace vordana;
using results::ResultsWindow;

namespace {

// Builds one installation for every window test: amy and bob are students 1 and 2, and week1 and
// week2 are lessons 1 and 2 of Grade 3. amy has a practice session with 1 of 2 right and a test
// session with 2 of 2 right; bob's single session has no size or rounds. The window is created
// only after startupComplete is set, so its tables can be pointed at the chosen student.
class ResultsWindowTest : public test::ResultsFixture {
protected:
    ResultsWindowTest()
    {
        amy = addStudent(QStringLiteral("amy"));
        bob = addStudent(QStringLiteral("bob"));
        grade3 = addCourse(QStringLiteral("Grade 3"));
        week1 = addLesson(grade3, QStringLiteral("Week 1"));
        week2 = addLesson(grade3, QStringLiteral("Week 2"));
        bees = addCourse(QStringLiteral("Spelling Bee"));
        addLesson(bees, QStringLiteral("Bees"));
        addWords(amy, {{.word = QStringLiteral("cat"), .response = QStringLiteral("kat"), .lesson = double(week1)},
                       {.word = QStringLiteral("owl"), .response = QStringLiteral("owl"), .lesson = double(week2)}});
        addSessions({{.student = double(amy), .course = double(grade3), .lesson = double(week1),
                      .date = QStringLiteral("12/01/26"), .size = 2, .practRight = 1, .practRounds = 1,
                      .description = QStringLiteral("Grade 3 Week 1"), .accessed = 46000},
                     {.student = double(bob), .course = double(grade3), .lesson = double(week1),
                      .description = QStringLiteral("Grade 3 Week 1")},
                     {.student = double(amy), .course = double(grade3), .lesson = double(week2), .test = true,
                      .size = 2, .testRight = 2, .testRounds = 1, .description = QStringLiteral("Grade 3 Week 2"),
                      .accessed = 46001}});
        programValues().startupComplete = true;
        window = std::make_unique<ResultsWindow>(module);
    }

    void open()
    {
        window->show();
        // ASSERT inside a helper ends only this helper; a window that never shows still fails the
        // test.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    static void choose(ui::DbLookupCombo *box, const char *text)
    {
        // chooseMatching returns false when no entry matches, and the text is streamed so the
        // failure names it.
        ASSERT_TRUE(box->chooseMatching(QString::fromUtf8(text))) << text;
    }

    // Checks that both grids are shown together and that each prompt is shown exactly when its
    // grid is hidden, then returns that one state.
    bool gridsShown() const
    {
        // Shown on their tab, whichever tab is in front.
        const bool shown = !window->lessonGrid()->isHidden();
        EXPECT_EQ(!window->wordGrid()->isHidden(), shown);
        EXPECT_EQ(!window->lessonPrompt()->isHidden(), !shown);
        EXPECT_EQ(!window->wordPrompt()->isHidden(), !shown);
        return shown;
    }

    // Reads the display text of one column through the grid's model, row by row.
    QStringList gridColumn(ui::DbGrid *grid, int column) const
    {
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out << grid->model()->index(r, column).data().toString();
        return out;
    }

    qint64 amy = 0, bob = 0, grade3 = 0, week1 = 0, week2 = 0, bees = 0;
    results::ResultsTables module;
    std::unique_ptr<ResultsWindow> window;
};

TEST_F(ResultsWindowTest, ChoicesLeaveTheseFiltersOnTheTables)
{
    enum Step { Student, Course, Lesson, OtherCourse, EmptyStudent };
    struct Case {
        const char *what;
        QList<Step> steps;
        bool gridsShown;
        QString wordFilter;
        QString lessonFilter;
        QStringList sessions; // the lesson-results grid's descriptions
    };
    // amy is student 1, so a filter on her alone reads like this.
    const QString amyOnly = QStringLiteral("Student_Number = '1'");
    const QList<Case> cases = {
        {"nothing chosen", {}, false, {}, {}, {}},
        {"student only", {Student}, true, {}, amyOnly, {"Grade 3 Week 1", "Grade 3 Week 2"}},
        {"student, course and lesson",
         {Student, Course, Lesson},
         true,
         QStringLiteral("Lesson_Number = '2'"),
         QStringLiteral("Lesson_Number = '2' AND Student_Number = '1'"),
         {"Grade 3 Week 2"}},
        {"course changed", {Student, Course, Lesson, OtherCourse}, true, {}, amyOnly,
         {"Grade 3 Week 1", "Grade 3 Week 2"}},
        {"student emptied", {Student, Course, Lesson, EmptyStudent}, false, {}, {}, {}},
    };
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Closing and reopening between cases starts each case from empty boxes, as the reopening
        // test checks.
        window->accept();
        open();
        for (Step s : c.steps) {
            switch (s) {
            case Student:
                choose(window->studentBox(), "amy");
                break;
            case Course:
                choose(window->courseBox(), "Grade 3");
                break;
            case Lesson:
                choose(window->lessonBox(), "Week 2");
                break;
            // Choosing another course clears the lesson box, so the filters fall back to the
            // student alone.
            case OtherCourse:
                choose(window->courseBox(), "Spelling Bee");
                EXPECT_EQ(window->lessonBox()->currentText(), QString());
                break;
            case EmptyStudent:
                // Backspace in the focused Student box empties it, which clears both filters and
                // hides the grids again.
                window->studentBox()->setFocus();
                QTest::keyClick(window->studentBox(), Qt::Key_Backspace);
                EXPECT_EQ(window->studentBox()->currentText(), QString());
                break;
            }
        }
        EXPECT_EQ(gridsShown(), c.gridsShown);
        EXPECT_EQ(module.wordResults()->filter(), c.wordFilter);
        EXPECT_EQ(module.wordResults()->filtered(), !c.wordFilter.isEmpty());
        EXPECT_EQ(module.lessonResults()->filter(), c.lessonFilter);
        EXPECT_EQ(module.lessonResults()->filtered(), !c.lessonFilter.isEmpty());
        if (c.gridsShown) {
            // Column 5 of the lesson grid is Description, per its titles.
            EXPECT_EQ(gridColumn(window->lessonGrid(), 5), c.sessions);
        }
    }
}

// From the keyboard: the window opens in the Student box with its list
// down, Enter chooses without closing the window, Tab goes on to the next
// box (dropping its list), and Escape closes the window.
TEST_F(ResultsWindowTest, KeyboardChoosesInTheBoxesAndEscapeCloses)
{
    open();
    QApplication::setActiveWindow(window.get());
    // Focus counts as in a box when it is on the box, on a child such as its line edit, or on its
    // dropped-down list.
    auto focusIn = [](ui::DbLookupCombo *box) {
        QWidget *w = QApplication::focusWidget();
        return w == box || box->isAncestorOf(w) || w == box->listView();
    };
    ASSERT_TRUE(focusIn(window->studentBox()));
    // Typing "am" then Return picks amy without closing the dialog.
    QTest::keyClicks(QApplication::focusWidget(), "am");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->studentBox()->currentText(), QStringLiteral("amy"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(window->courseBox()->listView()->isVisible()) << "the Course list drops on entry";
    QTest::keyClicks(QApplication::focusWidget(), "G");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(focusIn(window->lessonBox()));
    QTest::keyClicks(QApplication::focusWidget(), "Week 2");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(window->isVisible());
    // Week 2 is lesson 2 and amy is student 1.
    EXPECT_EQ(module.lessonResults()->filter(), QStringLiteral("Lesson_Number = '2' AND Student_Number = '1'"));
    // On a result tab Tab goes round the grid, Close and the tabs.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(window->tabs()->currentIndex(), 1);
    QStringList order;
    // Four Tab presses record the focus order; the fourth stop shows it wrapping back to the grid.
    for (int i = 0; i < 4; ++i) {
        order << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(order, (QStringList{"lessonGrid", "closeButton", "qt_tabwidget_tabbar", "lessonGrid"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ResultsWindowTest, GridsHaveTheirColumnsAndTitles)
{
    open();
    choose(window->studentBox(), "amy");
    auto titles = [](ui::DbGrid *grid) {
        QStringList out;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            out << grid->model()->headerData(c, Qt::Horizontal).toString();
        return out;
    };
    // Six session columns, so index 5 used elsewhere is Description.
    EXPECT_EQ(titles(window->lessonGrid()), (QStringList{"Date", "Test", "Size", "P+", "T+", "Description"}));
    EXPECT_EQ(titles(window->wordGrid()),
              (QStringList{"Word", "Response", "Date", "P +", "P -", "T +", "T -", "Last  P", "Last T"}));
    // Column 1 is Response; with no lesson chosen both of amy's words show.
    EXPECT_EQ(gridColumn(window->wordGrid(), 1), (QStringList{"kat", "owl"}));
    EXPECT_EQ(window->lessonPrompt()->text(), QStringLiteral("Please specify a Student, Course and Lesson."));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Test Results"));
    QStringList tabs;
    for (int i = 0; i < window->tabs()->count(); ++i)
        tabs << window->tabs()->tabText(i);
    EXPECT_EQ(tabs, (QStringList{"Student/Course/Lesson", "Lesson Results", "Word Results", "Progress"}));
}

// The student list shows a social security number as the login list does.
TEST_F(ResultsWindowTest, TheStudentListShowsOnlyTheLastFourDigitsOfASocialSecurityNumber)
{
    {
        // A block of its own so this cursor's scope ends before the window opens.
        data::Table students;
        openFile(students, QStringLiteral("Students.DB"));
        ASSERT_TRUE(students.locate({field::Login_Name}, {QStringLiteral("amy")}));
        students.edit();
        students.setString(field::SS_Number, QStringLiteral("123-45-6789"));
        students.post();
    }
    open();
    const QAbstractItemModel *list = window->studentBox()->listView()->model();
    // Column 4 of the student list is titled SS Number.
    ASSERT_EQ(list->headerData(4, Qt::Horizontal).toString(), QStringLiteral("SS Number"));
    const QModelIndexList amyRow = list->match(list->index(0, 0), Qt::DisplayRole, QStringLiteral("amy"));
    ASSERT_EQ(amyRow.size(), 1);
    EXPECT_EQ(list->index(amyRow.first().row(), 4).data().toString(), QStringLiteral("***-**-6789"));
    // No cell in that column contains "123", so the hidden digits cannot be found by searching the
    // list.
    EXPECT_TRUE(list->match(list->index(0, 4), Qt::DisplayRole, QStringLiteral("123"), -1,
                            Qt::MatchContains | Qt::MatchWrap)
                    .isEmpty());
    // Choosing her still works by her login name.
    choose(window->studentBox(), "amy");
    EXPECT_EQ(gridColumn(window->wordGrid(), 0), (QStringList{"cat", "owl"}));
}

TEST_F(ResultsWindowTest, ReopeningShowsTheFirstTabAndEmptyBoxes)
{
    open();
    choose(window->studentBox(), "bob");
    choose(window->courseBox(), "Grade 3");
    choose(window->lessonBox(), "Week 1");
    window->tabs()->setCurrentIndex(2);
    // reject closes the student cursor and removes the lesson-results filter.
    window->reject();
    EXPECT_FALSE(module.students()->isOpen());
    EXPECT_FALSE(module.lessonResults()->filtered());

    open();
    EXPECT_EQ(window->tabs()->currentIndex(), 0);
    EXPECT_TRUE(window->focusWidget() == window->studentBox() ||
                window->studentBox()->isAncestorOf(window->focusWidget()));
    for (ui::DbLookupCombo *box : {window->studentBox(), window->courseBox(), window->lessonBox()})
        EXPECT_EQ(box->currentText(), QString()) << box->objectName().toStdString();
    EXPECT_FALSE(gridsShown());
    // Reopening opens the lesson results again but leaves them unfiltered, with the grids hidden.
    EXPECT_TRUE(module.lessonResults()->isOpen());
}

TEST_F(ResultsWindowTest, BrowsingLeavesTheCentralDataModuleWhereItWas)
{
    data::SharedTables central(ui::messageConfirmations());
    test::openSharedTables(central);
    ASSERT_TRUE(central.accounts.students()->locate({field::Login_Name}, {QStringLiteral("bob")}));
    ASSERT_TRUE(central.lesson.courses()->locate({field::Course_Name}, {QStringLiteral("Spelling Bee")}));
    // The central student cursor stands on bob as well, to show it is not moved to amy.
    ASSERT_TRUE(central.student.student()->locate({field::Login_Name}, {QStringLiteral("bob")}));

    open();
    choose(window->studentBox(), "amy");
    choose(window->courseBox(), "Grade 3");
    choose(window->lessonBox(), "Week 2");
    // Selecting a grid row must not move the central sessions cursor or set a filter on it.
    window->lessonGrid()->selectRow(0);
    window->accept();

    EXPECT_EQ(central.accounts.students()->asString(field::Login_Name), QStringLiteral("bob"));
    EXPECT_EQ(central.student.student()->asString(field::Login_Name), QStringLiteral("bob"));
    EXPECT_EQ(central.lesson.courses()->asString(field::Course_Name), QStringLiteral("Spelling Bee"));
    // "Bees" is the only lesson of Spelling Bee, where the central courses cursor stands.
    EXPECT_EQ(central.lesson.lessons()->asString(field::Lesson_Title), QStringLiteral("Bees"));
    EXPECT_FALSE(central.student.sessions()->filtered());
    central.registry.closeAll();
}

TEST_F(ResultsWindowTest, TheProgressTabChartsTheChosenStudentsFinishedSessions)
{
    open();
    // The empty-chart text shows until a student is chosen.
    EXPECT_TRUE(!window->progressChart()->emptyText()->isHidden());
    choose(window->studentBox(), "amy");
    EXPECT_FALSE(!window->progressChart()->emptyText()->isHidden());
    const QList<QPointF> practice = window->progressChart()->practicePoints();
    ASSERT_EQ(practice.size(), 1);
    // amy's practice session had 1 of 2 right, charted as 50; her test session had 2 of 2, charted
    // as 100.
    EXPECT_EQ(practice[0].y(), 50);
    const QList<QPointF> test = window->progressChart()->testPoints();
    ASSERT_EQ(test.size(), 1);
    EXPECT_EQ(test[0].y(), 100);
    choose(window->courseBox(), "Grade 3");
    choose(window->lessonBox(), "Week 2");
    // The chart still has points after a lesson is chosen.
    EXPECT_FALSE(!window->progressChart()->emptyText()->isHidden());
    choose(window->lessonBox(), "Week 1");
    choose(window->studentBox(), "bob");
    // bob's only session has no size or rounds, so his chart shows the empty text.
    EXPECT_TRUE(!window->progressChart()->emptyText()->isHidden())
        << "bob's only session was left before its end";
}

TEST_F(ResultsWindowTest, ReportsNeedAStudent)
{
    open();
    window->previewLessonsReport();
    window->previewWordsReport();
    // Without a student each report shows the same prompt once and opens no preview.
    EXPECT_EQ(messages.texts(), QStringList(2, QStringLiteral("Please specify a Student, Course and Lesson.")));
}

// The lessons report's preview, saved as PDF under the proposed name.
TEST_F(ResultsWindowTest, ThePreviewSavesThePdf)
{
    open();
    choose(window->studentBox(), "amy");
    QString proposed;
    int pages = 0;
    // The handlers are registered before previewLessonsReport, the call that shows the preview.
    // Inside the preview, Save as PDF opens a file dialog, whose own handler records the proposed
    // name, types a path in the temporary directory and accepts.
    test::whenShown<results::ReportPreview>([&](results::ReportPreview *preview) {
        pages = preview->findChild<QPrintPreviewWidget *>()->pageCount();
        test::whenShown<QFileDialog>([&](QFileDialog *files) {
            proposed = QFileInfo(files->selectedFiles().value(0)).fileName();
            files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(dir.file(QStringLiteral("saved.pdf")));
            static_cast<QDialog *>(files)->accept();
        });
        preview->savePdfAction()->trigger();
        preview->reject();
    });
    window->previewLessonsReport();
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(proposed, QStringLiteral("amy lessons.pdf"));
    QStringList words;
    for (const test::PdfWord &w : test::readPdfWords(dir.file(QStringLiteral("saved.pdf"))))
        words << w.text;
    EXPECT_TRUE(words.contains(QStringLiteral("amy")));
    // amy's session descriptions are "Grade 3 Week 1" and "Grade 3 Week 2", so "Week" appears
    // twice; bob's session would add a third.
    EXPECT_EQ(words.count(QStringLiteral("Week")), 2) << "both of amy's sessions, none of bob's";
}

TEST_F(ResultsWindowTest, ExportsTheWordResultsAsShown)
{
    open();
    choose(window->studentBox(), "amy");
    choose(window->courseBox(), "Grade 3");
    choose(window->lessonBox(), "Week 1");
    QString proposed;
    // The proposed file name is read before the path is replaced, then the dialog is accepted.
    test::whenShown<QFileDialog>([&](QFileDialog *files) {
        proposed = QFileInfo(files->selectedFiles().value(0)).fileName();
        files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(dir.file(QStringLiteral("words.csv")));
        static_cast<QDialog *>(files)->accept();
    });
    window->exportWordResults();
    EXPECT_EQ(proposed, QStringLiteral("amy word results.csv"));
    QFile csv(dir.file(QStringLiteral("words.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // A UTF-8 byte-order mark, the grid's titles and CRLF line ends; with Week 1 chosen only "cat"
    // is written, with an empty date, zero counts and the default T and F marks.
    EXPECT_EQ(csv.readAll(), QByteArray("\xEF\xBB\xBFWord,Response,Date,P +,P -,T +,T -,Last  P,Last T\r\n"
                                        "cat,kat,,0,0,0,0,T,F\r\n"));
}

} // namespace

namespace {

// The grids are for review: typing into a cell, or pressing the keys that
// start an edit, changes neither the grid nor the stored results.
TEST_F(ResultsWindowTest, EveryGridRefusesTyping)
{
    open();
    choose(window->studentBox(), "amy");
    choose(window->courseBox(), "Grade 3");
    choose(window->lessonBox(), "Week 1");
    const QList<ui::DbGrid *> grids = window->findChildren<ui::DbGrid *>();
    // Exactly the lesson grid and the word grid.
    ASSERT_EQ(grids.size(), 2);
    for (ui::DbGrid *grid : grids) {
        SCOPED_TRACE(grid->objectName().toStdString());
        // Brings the grid's tab to the front so key presses and the double click reach a visible
        // grid.
        window->tabs()->setCurrentWidget(grid->parentWidget());
        ASSERT_GT(grid->model()->rowCount(), 0);
        EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
        const QModelIndex cell = grid->model()->index(0, 1);
        EXPECT_FALSE(grid->model()->flags(cell) & Qt::ItemIsEditable);
        const QString before = cell.data().toString();
        grid->setFocus();
        grid->setCurrentIndex(cell);
        // F2, a plain letter, typed text, Return, a double click and further typing cover the
        // usual ways of starting an edit.
        for (int key : {int(Qt::Key_F2), int(Qt::Key_X)})
            QTest::keyClick(grid, Qt::Key(key));
        QTest::keyClicks(grid, "right");
        QTest::keyClick(grid, Qt::Key_Return);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        QTest::keyClicks(QApplication::focusWidget(), "typed");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(grid->model()->index(0, 1).data().toString(), before);
    }
    // Closing first, then opening the file with a fresh cursor, checks what is stored and not only
    // what the grid shows.
    window->accept();
    // What the file holds: amy's answer "kat" to "cat" is as it was.
    data::Table stored;
    stored.setTableName(resultFile(amy));
    stored.open();
    EXPECT_EQ(stored.readAll({field::Word, field::Last_Response}),
              (QList<QStringList>{{"cat", "kat"}, {"owl", "owl"}}));
}

} // namespace
