/*
 * Builds and runs the dialog where a lesson is chosen for practice, test or a worksheet. Each show
 * the program asks for applies the logged-in student's text size and contrast, centres the window,
 * opens the results module's course and lesson tables and rebuilds the tree from them, with a
 * progress bar standing in for the buttons; done closes those tables again. Practice and Test
 * check the selection, make the lesson current, append the session record and then run the session
 * window modally with this one hidden. The worksheet path looks the lesson up in the results
 * tables instead, so it leaves the current lesson alone.
 */
#include "lessontree.h"

#include "coursetree.h"
#include "sessionstart.h"
#include "sessionwindow.h"
#include "tours.h"
#include "treeimages.h"
#include "worksheetdialog.h"

#include "assistant/hatimage.h"
#include "base/messages.h"
#include "data/accounts.h"
#include "data/currentlesson.h"
#include "data/currentstudent.h"
#include "data/fieldnames.h"
#include "data/table.h"
#include "results/resultstables.h"
#include "ui/displaylooks.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vordana::session {
namespace {

// Icon side in pixels at 100 per cent text; applyTextSize and PopulateTree scale it, so 150 per
// cent gives 30-pixel icons.
const int iconSize = 20;
// The window size at 100 per cent text, scaled by applyDisplay.
const QSize usualSize(380, 460);

} // namespace

LessonTreeWindow::LessonTreeWindow(data::CurrentLesson &lesson, data::Accounts &accounts, data::CurrentStudent &student, results::ResultsTables &results, SessionWindow &sessionWindow,
                                       assistant::SpeakingCharacter &tourAgent, QWidget *parent)
    : QDialog(parent), lesson_(lesson), accounts_(accounts), student_(student), results_(results), sessionWindow_(sessionWindow), tourAgent_(tourAgent)
{
    setWindowTitle(QStringLiteral("Course/Lesson Tree"));

    lessonTree_ = new QTreeWidget(this);
    lessonTree_->setObjectName(QStringLiteral("lessonTree"));
    lessonTree_->setToolTip(QStringLiteral("Select a Lesson and click practice or test"));
    lessonTree_->setAccessibleName(QStringLiteral("Courses and lessons"));
    lessonTree_->setHeaderHidden(true);
    lessonTree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lessonTree_->setSelectionMode(QAbstractItemView::SingleSelection);

    fillProgress_ = new QProgressBar(this);
    fillProgress_->setObjectName(QStringLiteral("fillProgress"));
    fillProgress_->setAccessibleName(QStringLiteral("Loading the lessons"));
    fillProgress_->setTextVisible(false);
    fillProgress_->hide();

    practiceButton_ = new QPushButton(QStringLiteral("&Practice"), this);
    practiceButton_->setObjectName(QStringLiteral("practiceButton"));
    practiceButton_->setDefault(true);
    testButton_ = new QPushButton(QStringLiteral("&Test"), this);
    testButton_->setObjectName(QStringLiteral("testButton"));
    worksheetButton_ = new QPushButton(QStringLiteral("Print &Worksheet…"), this);
    worksheetButton_->setObjectName(QStringLiteral("worksheetButton"));
    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    tourHat_ = new assistant::HatImage(this);
    tourHat_->setObjectName(QStringLiteral("tourHat"));

    // The bar lies over the tree's bottom edge while the tree fills.
    auto *treeArea = new QGridLayout;
    treeArea->addWidget(lessonTree_, 0, 0);
    treeArea->addWidget(fillProgress_, 0, 0, Qt::AlignBottom);

    auto *bottomPanel = new QHBoxLayout;
    bottomPanel->addStretch();
    bottomPanel->addWidget(practiceButton_);
    bottomPanel->addWidget(testButton_);
    bottomPanel->addWidget(worksheetButton_);
    bottomPanel->addWidget(cancelButton_);
    bottomPanel->addStretch();
    bottomPanel->addWidget(tourHat_, 0, Qt::AlignBottom);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 8, 8);
    layout->addLayout(treeArea, 1);
    layout->addLayout(bottomPanel);
    // Sizes the fonts before the first show; applyDisplay sets the student's own size once the
    // window is shown.
    applyTextSize(100);
    resize(usualSize);

    connect(practiceButton_, &QPushButton::clicked, this, [this] { StartSession(false); });
    connect(testButton_, &QPushButton::clicked, this, [this] { StartSession(true); });
    connect(worksheetButton_, &QPushButton::clicked, this, &LessonTreeWindow::printWorksheet);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(tourHat_, &assistant::HatImage::clicked, this, &LessonTreeWindow::startTour);
}

void LessonTreeWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window; only a
    // show asked for by the program reloads the tree, so such a restore keeps the tree and its
    // selection.
    if (!event->spontaneous())
        loadCourses();
}

// The text size and colours of the student logged in; the window grows so
// that its buttons and the tree's lines keep their whole texts.
void LessonTreeWindow::applyDisplay()
{
    const data::StudentDisplay display = student_.display();
    applyTextSize(display.textSize);
    ui::applyContrast(*this, display.contrast);
    // At 150 per cent the usual 380 by 460 becomes 570 by 690, grown to the layout's minimum if
    // that is larger, then cut to the screen's free area.
    QSize size = (usualSize * display.textSize / 100).expandedTo(minimumSizeHint());
    if (QScreen *s = screen())
        size = size.boundedTo(s->availableSize());
    resize(size);
}

void LessonTreeWindow::applyTextSize(int percent)
{
    textSize_ = percent;
    setFont(ui::scaledFont(QApplication::font(this), percent));
    // Tree lines get a further 115 per cent of the already scaled window font.
    lessonTree_->setFont(ui::scaledFont(font(), 115));
    lessonTree_->setIconSize(QSize(iconSize, iconSize) * percent / 100);
}

void LessonTreeWindow::loadCourses()
{
    applyDisplay();
    // Centres after the resize in applyDisplay, so the size centred is the new one.
    if (QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
    // Opened here and closed in done, so the tables stay open only while this window is in use.
    results_.courses()->open();
    results_.lessons()->open();
    PopulateTree();
    lessonTree_->setFocus();
}

void LessonTreeWindow::done(int result)
{
    // Closed in the opposite order to their opening in loadCourses.
    results_.lessons()->close();
    results_.courses()->close();
    QDialog::done(result);
}

void LessonTreeWindow::PopulateTree()
{
    QList<QPushButton *> buttons = {cancelButton_, practiceButton_, testButton_};
    // Hidden first in every case; it joins the buttons shown again at the end only when the
    // permission allows, so a user without it never sees it.
    worksheetButton_->hide();
    if (worksheetPermission_.allows())
        buttons << worksheetButton_;
    lessonTree_->clear();
    fillProgress_->reset();
    fillProgress_->show();
    for (QPushButton *button : buttons)
        button->hide();
    // Paints now, since the read below runs without returning to the event loop and the bar would
    // otherwise not appear until the read had finished.
    repaint();

    // One step per course record; readCourseTree reports each record number through the callback.
    fillProgress_->setMaximum(results_.courses()->recordCount());
    QList<CourseNode> tree = readCourseTree(*results_.courses(), *results_.lessons(),
                                            [this](int recNo) { fillProgress_->setValue(recNo); });
    sortCourseTree(tree);
    // Icons are drawn at the scaled size so they match the icon size applyTextSize set on the
    // tree.
    const QIcon book = courseIcon(iconSize * textSize_ / 100);
    const QIcon page = lessonIcon(iconSize * textSize_ / 100);
    for (const CourseNode &course : tree) {
        auto *courseNode = new QTreeWidgetItem(lessonTree_, {course.name});
        courseNode->setIcon(0, book);
        for (const QString &title : course.lessons)
            (new QTreeWidgetItem(courseNode, {title}))->setIcon(0, page);
    }

    fillProgress_->hide();
    for (QPushButton *button : buttons)
        button->show();
}

std::optional<LessonChoice> LessonTreeWindow::selectedLesson()
{
    const QList<QTreeWidgetItem *> selected = lessonTree_->selectedItems();
    if (selected.isEmpty()) {
        Messages::error(QStringLiteral(
            "You must select a lesson! Click on one of the \"+\" signs, then click on a lesson."));
        return std::nullopt;
    }
    const QTreeWidgetItem *node = selected.first();
    // Top-level items are courses; only an item with a parent is a lesson, and its parent's text
    // is its course name.
    if (!node->parent()) {
        Messages::error(QStringLiteral("You must select a lesson not just a course! Click on one of the \"+\" "
                                       "signs, then click on a lesson."));
        return std::nullopt;
    }
    return LessonChoice{node->parent()->text(0), node->text(0)};
}

bool LessonTreeWindow::PrepareSession(bool test)
{
    const std::optional<LessonChoice> selected = selectedLesson();
    if (!selected)
        return false;
    const LessonChoice &choice = *selected;
    // The lesson is made current and the student table moved to the logged-in student before
    // appendSessionRecord, which is handed both.
    locateLesson(lesson_, choice);
    moveToLoggedInStudent(accounts_, student_);
    appendSessionRecord(lesson_, student_, choice, test, QDateTime::currentDateTime());
    setResult(QDialog::Accepted);
    sessionWindow_.setSessionIsTest(test);
    return true;
}

void LessonTreeWindow::StartSession(bool test)
{
    if (!PrepareSession(test))
        return;
    // The session window takes this window's place while it runs; this
    // window stays hidden and closes when the session returns.
    hide();
    // Blocks until the session window closes; done then closes the results tables and ends this
    // dialog as accepted.
    sessionWindow_.exec();
    done(QDialog::Accepted);
}

// Read through the results module's own tables, so choosing a lesson for a
// worksheet moves no shared current record.
void LessonTreeWindow::printWorksheet()
{
    const std::optional<LessonChoice> choice = selectedLesson();
    if (!choice)
        return;
    data::Table &courses = *results_.courses();
    data::Table &lessons = *results_.lessons();
    // The tree may be older than the tables; a course or lesson no longer found by name gets a
    // message instead of a worksheet.
    if (!courses.locate({field::Course_Name}, {choice->courseName}) ||
        !lessons.locate({field::Lesson_Title}, {choice->lessonTitle})) {
        Messages::error(QStringLiteral("The lesson \"%1\" is no longer there. Close this window and open it again "
                                       "to see the lessons as they are now.")
                            .arg(choice->lessonTitle));
        return;
    }
    session::printWorksheet(courses, lessons, this);
}

void LessonTreeWindow::startTour()
{
    // The tour is built over the tree widget and spoken by the tour character given at
    // construction.
    assistant::runTour(tourAgent_, *this, lessonTreeTour(*lessonTree_));
}

} // namespace vordana::session
