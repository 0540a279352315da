#include "lessontree.h"

#include "coursetree.h"
#include "sessionstart.h"
#include "sessionwindow.h"
#include "tours.h"
#include "treeimages.h"

#include "assistant/hatimage.h"
#include "base/messages.h"
#include "data/accounts.h"
#include "data/currentlesson.h"
#include "data/currentstudent.h"
#include "data/table.h"
#include "results/resultstables.h"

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

const int iconSize = 20;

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
    lessonTree_->setIconSize(QSize(iconSize, iconSize));
    QFont treeFont = lessonTree_->font();
    treeFont.setPointSizeF(treeFont.pointSizeF() * 1.15);
    lessonTree_->setFont(treeFont);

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
    bottomPanel->addWidget(cancelButton_);
    bottomPanel->addStretch();
    bottomPanel->addWidget(tourHat_, 0, Qt::AlignBottom);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 8, 8);
    layout->addLayout(treeArea, 1);
    layout->addLayout(bottomPanel);
    resize(380, 460);

    connect(practiceButton_, &QPushButton::clicked, this, [this] { StartSession(false); });
    connect(testButton_, &QPushButton::clicked, this, [this] { StartSession(true); });
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(tourHat_, &assistant::HatImage::clicked, this, &LessonTreeWindow::startTour);
}

void LessonTreeWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        loadCourses();
}

void LessonTreeWindow::loadCourses()
{
    if (QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
    results_.courses()->open();
    results_.lessons()->open();
    PopulateTree();
    lessonTree_->setFocus();
}

void LessonTreeWindow::done(int result)
{
    results_.lessons()->close();
    results_.courses()->close();
    QDialog::done(result);
}

void LessonTreeWindow::PopulateTree()
{
    const QList<QPushButton *> buttons = {cancelButton_, practiceButton_, testButton_};
    lessonTree_->clear();
    fillProgress_->reset();
    fillProgress_->show();
    for (QPushButton *button : buttons)
        button->hide();
    repaint();

    fillProgress_->setMaximum(results_.courses()->recordCount());
    QList<CourseNode> tree = readCourseTree(*results_.courses(), *results_.lessons(),
                                            [this](int recNo) { fillProgress_->setValue(recNo); });
    sortCourseTree(tree);
    const QIcon book = courseIcon(iconSize);
    const QIcon page = lessonIcon(iconSize);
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

bool LessonTreeWindow::PrepareSession(bool test)
{
    const QList<QTreeWidgetItem *> selected = lessonTree_->selectedItems();
    if (selected.isEmpty()) {
        Messages::error(QStringLiteral(
            "You must select a lesson! Click on one of the \"+\" signs, then click on a lesson."));
        return false;
    }
    const QTreeWidgetItem *node = selected.first();
    if (!node->parent()) {
        Messages::error(QStringLiteral("You must select a lesson not just a course! Click on one of the \"+\" "
                                       "signs, then click on a lesson."));
        return false;
    }
    const LessonChoice choice{node->parent()->text(0), node->text(0)};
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
    sessionWindow_.exec();
    done(QDialog::Accepted);
}

void LessonTreeWindow::startTour()
{
    assistant::runTour(tourAgent_, *this, lessonTreeTour(*lessonTree_));
}

} // namespace vordana::session
