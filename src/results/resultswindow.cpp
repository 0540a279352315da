/*
 * Lets a person choose a student, course and lesson, then shows that student's lesson and word
 * results in read-only grids, a progress chart, printable reports and CSV exports. Showing the
 * window opens the ResultsTables and reloads the three lookup boxes; a choice made in a box, or a
 * box emptied, runs updateFilters, which shows grids or prompts, filters the result tables and
 * rebuilds the chart. A course change first empties the lesson box. Reports and exports refuse to
 * run without a chosen student, take the login name from the current student record and read the
 * rows the filtered tables hold. Every way of closing the dialog goes through done, which closes
 * the tables and resets the window.
 */
#include "resultswindow.h"

#include "csvexport.h"
#include "progress.h"
#include "progresschart.h"
#include "reportlayout.h"
#include "reportpreview.h"
#include "resultstables.h"
#include "savefile.h"
#include "base/error.h"
#include "base/messages.h"
#include "data/fieldnames.h"
#include "data/table.h"
#include "ui/dbcontrols.h"
#include "ui/dbgrid.h"
#include "ui/ssnumber.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vordana::results {
namespace {

const QString choosePrompt = QStringLiteral("Please specify a Student, Course and Lesson.");

QList<ui::DbGrid::Column> lessonResultColumns()
{
    // Each column gives the field, its heading and a width; the order here is the order on screen.
    return {{field::Last_Date, QStringLiteral("Date"), 8},
            {field::Test_Mode, QStringLiteral("Test"), 1},
            {field::Test_Size, QStringLiteral("Size"), 3},
            {field::Last_Pract_Correct, QStringLiteral("P+"), 3},
            {field::Last_Test_Correct, QStringLiteral("T+"), 3},
            {field::Description, QStringLiteral("Description"), 79}};
}

QList<ui::DbGrid::Column> wordResultColumns()
{
    return {{field::Word, QStringLiteral("Word"), 15},
            {field::Last_Response, QStringLiteral("Response"), 15},
            {field::Last_Date, QStringLiteral("Date"), 10},
            {field::Pract_Num_Correct, QStringLiteral("P +"), 3},
            {field::Pract_Num_Incorrect, QStringLiteral("P -"), 3},
            {field::Test_Num_Correct, QStringLiteral("T +"), 3},
            {field::Test_Num_Incorrect, QStringLiteral("T -"), 3},
            {field::Last_Pract_Correct, QStringLiteral("Last  P"), 1},
            {field::Last_Test_Correct, QStringLiteral("Last T"), 1}};
}

ui::DbLookupCombo *lookup(const char *name, QWidget *parent)
{
    auto *box = new ui::DbLookupCombo(parent);
    box->setObjectName(QString::fromLatin1(name));
    // A minimum width of 220 pixels keeps the chosen texts readable in the form.
    box->setMinimumWidth(220);
    return box;
}

// The records a table shows as texts of the fields; none while it is closed.
QList<QStringList> rowsOf(data::Table *table, const QStringList &fields)
{
    // A closed table, as the word results are while they name no student's file, gives an empty
    // list instead of being read.
    return table->isOpen() ? table->readAll(fields) : QList<QStringList>();
}

} // namespace

ResultsWindow::ResultsWindow(ResultsTables &results, QWidget *parent)
    : QDialog(parent), results_(results)
{
    setObjectName(QStringLiteral("resultsWindow"));
    setWindowTitle(QStringLiteral("Test Results"));

    auto *choice = new QWidget;
    studentBox_ = lookup("studentBox", choice);
    // The SS Number column passes ui::lastFourDigitsOnly along with its field, width and heading.
    studentBox_->setLookup(results_.students(), field::Login_Name,
                           {{field::Login_Name, 15, QStringLiteral("Login Name")},
                            {field::Last_Name, 15, QStringLiteral("Last Name")},
                            {field::First_Name, 15, QStringLiteral("First Name")},
                            {field::Initial, 5, QStringLiteral("Initial")},
                            {field::SS_Number, 11, QStringLiteral("SS Number"), ui::lastFourDigitsOnly},
                            {field::Administrator, 1, QStringLiteral("Admin")}});
    courseBox_ = lookup("courseBox", choice);
    courseBox_->setLookup(results_.courses(), field::Course_Name,
                          {{field::Course_Name, 20, QStringLiteral("Course Name")}});
    lessonBox_ = lookup("lessonBox", choice);
    lessonBox_->setLookup(results_.lessons(), field::Lesson_Title,
                          {{field::Lesson_Title, 30, QStringLiteral("Lesson Title")}});
    auto *form = new QFormLayout(choice);
    for (auto [text, box] : {std::pair{"&Student", studentBox_}, std::pair{"&Course", courseBox_},
                             std::pair{"&Lesson", lessonBox_}}) {
        auto *label = new QLabel(QString::fromLatin1(text), choice);
        // With the box as buddy, the label's & letter moves focus to the box for a shortcut, which
        // eventFilter treats like Tab.
        label->setBuddy(box);
        form->addRow(label, box);
    }
    // Student and Course drop their lists as soon as they are entered.
    studentBox_->installEventFilter(this);
    courseBox_->installEventFilter(this);

    // Filters change only when a list closes up, so scrolling through a dropped list does not
    // refilter on every row.
    connect(studentBox_, &ui::DbLookupCombo::closedUp, this, &ResultsWindow::updateFilters);
    connect(lessonBox_, &ui::DbLookupCombo::closedUp, this, &ResultsWindow::updateFilters);
    connect(courseBox_, &ui::DbLookupCombo::closedUp, this, &ResultsWindow::courseChanged);
    // Emptying a box is a change too.
    for (ui::DbLookupCombo *box : {studentBox_, lessonBox_})
        connect(box->lineEdit(), &QLineEdit::textChanged, this, [this](const QString &text) {
            // Only an empty text counts here; other typing waits for the list to close up.
            if (text.isEmpty())
                updateFilters();
        });
    connect(courseBox_->lineEdit(), &QLineEdit::textChanged, this, [this](const QString &text) {
        // Emptying the course also empties the lesson through courseChanged.
        if (text.isEmpty())
            courseChanged();
    });

    // The grids are for review: read-only, so a stored answer cannot be
    // typed over.
    lessonGrid_ = new ui::DbGrid;
    lessonGrid_->setObjectName(QStringLiteral("lessonGrid"));
    lessonGrid_->setAccessibleName(QStringLiteral("Lesson Results"));
    lessonGrid_->setSource(results_.lessonResultSource(), lessonResultColumns());
    wordGrid_ = new ui::DbGrid;
    wordGrid_->setObjectName(QStringLiteral("wordGrid"));
    wordGrid_->setAccessibleName(QStringLiteral("Word Results"));
    wordGrid_->setSource(results_.wordResultSource(), wordResultColumns());
    lessonPrompt_ = new QLabel(choosePrompt);
    wordPrompt_ = new QLabel(choosePrompt);
    progressChart_ = new ProgressChart;

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabs"));
    tabs_->addTab(choice, QStringLiteral("Student/Course/Lesson"));
    tabs_->addTab(resultTab(lessonGrid_, lessonPrompt_), QStringLiteral("Lesson Results"));
    tabs_->addTab(resultTab(wordGrid_, wordPrompt_), QStringLiteral("Word Results"));
    tabs_->addTab(progressChart_, QStringLiteral("Progress"));

    auto *menuBar = new QMenuBar(this);
    reportMenu_ = menuBar->addMenu(QStringLiteral("&Report"));
    reportMenu_->setObjectName(QStringLiteral("reportMenu"));
    // Adds a Report menu item with an object name and connects it to a member slot of this window.
    auto command = [this](const QString &text, const char *name, void (ResultsWindow::*slot)()) {
        QAction *a = reportMenu_->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
    };
    command(QStringLiteral("&Lessons Report"), "lessonsReport", &ResultsWindow::previewLessonsReport);
    command(QStringLiteral("&Words Report"), "wordsReport", &ResultsWindow::previewWordsReport);
    reportMenu_->addSeparator();
    command(QStringLiteral("Export Lesson Results to &CSV..."), "exportLessonResults",
            &ResultsWindow::exportLessonResults);
    command(QStringLiteral("Export Word Results to C&SV..."), "exportWordResults",
            &ResultsWindow::exportWordResults);

    closeButton_ = new QPushButton(QStringLiteral("Close"), this);
    closeButton_->setObjectName(QStringLiteral("closeButton"));
    // Enter chooses in the boxes; it closes the window only on the button.
    closeButton_->setAutoDefault(false);
    // accept leads to done, which closes the tables.
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(closeButton_);

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(tabs_, 1);
    layout->addLayout(buttons);
    resize(760, 460);

    // Both boxes start empty.
    studentBox_->showRow(-1);
    courseBox_->showRow(-1);
}

QWidget *ResultsWindow::resultTab(QWidget *grid, QLabel *prompt)
{
    auto *page = new QWidget;
    prompt->setParent(page);
    prompt->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(prompt);
    layout->addWidget(grid, 1);
    return page;
}

void ResultsWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimized window;
    // only the program's own show opens the tables, so restoring does not reopen them and reset
    // the boxes.
    if (!event->spontaneous())
        openResults();
}

void ResultsWindow::openResults()
{
    // Tables open before the boxes reload so the lists read open tables, and updateFilters then
    // finds them open.
    results_.openAll();
    for (ui::DbLookupCombo *box : {studentBox_, courseBox_, lessonBox_})
        box->reload();
    updateFilters();
    // The person starts by choosing a student (the list drops at Tab or a
    // typed letter).
    studentBox_->setFocus();
}

void ResultsWindow::done(int result)
{
    // accept, reject and Escape all end in done, so the tables close however the window closes.
    closeResults();
    QDialog::done(result);
}

void ResultsWindow::closeResults()
{
    results_.closeAll();
    studentBox_->showRow(-1);
    courseBox_->showRow(-1);
    // The next opening starts again on the choice tab.
    tabs_->setCurrentIndex(0);
}

bool ResultsWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Only Tab, Backtab or a label shortcut drops the list; a mouse click leaves it to the box
        // itself.
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
            static_cast<ui::DbLookupCombo *>(watched)->showPopup();
    }
    // The event is never consumed, so the box still takes focus as usual.
    return QDialog::eventFilter(watched, event);
}

bool ResultsWindow::studentChosen() const
{
    // An empty box means no student even if the table has a current record; a closed table also
    // means none.
    return !studentBox_->currentText().isEmpty() && results_.students()->isOpen();
}

void ResultsWindow::updateFilters()
{
    const bool student = studentChosen();
    // A lesson counts only with both course and lesson text and an open lessons table; a lesson of
    // an emptied course is ignored.
    const bool lesson = !lessonBox_->currentText().isEmpty() && !courseBox_->currentText().isEmpty() &&
                        results_.lessons()->isOpen();
    // Without a student the grids give way to the prompt, since unfiltered tables hold every
    // student's records.
    lessonGrid_->setVisible(student);
    wordGrid_->setVisible(student);
    lessonPrompt_->setVisible(!student);
    wordPrompt_->setVisible(!student);
    results_.applyFilters(student, lesson);
    // The filters are applied first, so the chart reads only the chosen student's lesson results;
    // without a student it gets no rows.
    progressChart_->setProgress(
        progressFrom(student ? rowsOf(results_.lessonResults(), progressFields()) : QList<QStringList>()));
}

void ResultsWindow::courseChanged()
{
    // A lesson of the previous course does not belong to the new one, so the choice is emptied
    // before refiltering.
    lessonBox_->showRow(-1);
    updateFilters();
}

void ResultsWindow::previewLessonsReport()
{
    // Without a chosen student the tables hold everyone's records, and the
    // report would print them under some other student's name.
    if (!studentChosen()) {
        Messages::information(choosePrompt);
        return;
    }
    // The login comes from the current student record, the same record applyFilters took the
    // student number from.
    const QString login = results_.students()->asString(field::Login_Name);
    const ReportLayout layout = lessonsReport(login);
    // fieldNames gives the columns in the order paintReport takes them, so each row's texts match
    // the layout's fields; the preview is modal and ends with this method.
    ReportPreview preview(reportPages(layout, rowsOf(results_.lessonResults(), layout.fieldNames())),
                          proposedFileName(login, QStringLiteral("lessons"), QStringLiteral("pdf")), this);
    preview.exec();
}

void ResultsWindow::previewWordsReport()
{
    if (!studentChosen()) {
        Messages::information(choosePrompt);
        return;
    }
    const QString login = results_.students()->asString(field::Login_Name);
    const ReportLayout layout = wordsReport(login);
    ReportPreview preview(reportPages(layout, rowsOf(results_.wordResults(), layout.fieldNames())),
                          proposedFileName(login, QStringLiteral("words"), QStringLiteral("pdf")), this);
    preview.exec();
}

void ResultsWindow::exportLessonResults()
{
    // The export writes the grid's model, so it holds the filtered rows and the columns the grid
    // shows.
    exportGrid(*lessonGrid_, QStringLiteral("lesson results"));
}

void ResultsWindow::exportWordResults()
{
    exportGrid(*wordGrid_, QStringLiteral("word results"));
}

void ResultsWindow::exportGrid(const ui::DbGrid &grid, const QString &kind)
{
    // Without a student the grid would hold everyone's records under this student's proposed file
    // name.
    if (!studentChosen()) {
        Messages::information(choosePrompt);
        return;
    }
    const QString login = results_.students()->asString(field::Login_Name);
    const QString file = askSaveFile(this, QStringLiteral("Export to CSV"),
                                     proposedFileName(login, kind, QStringLiteral("csv")),
                                     QStringLiteral("CSV files (*.csv)"));
    // An empty name means the person cancelled.
    if (file.isEmpty())
        return;
    try {
        saveCsv(*grid.model(), file);
    } catch (const Error &e) {
        // A file that cannot be written is reported and the window stays open.
        Messages::error(e.text());
    }
}

} // namespace vordana::results
