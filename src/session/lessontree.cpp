#include "lessontree.h"

#include "coursetree.h"
#include "resultsmodule.h"
#include "sessionstart.h"
#include "sessionwindow.h"
#include "treeimages.h"

#include "assistant/agentform.h"
#include "assistant/hatimage.h"
#include "assistant/tour.h"
#include "data/datamodule.h"
#include "data/table.h"
#include "shell/program.h"
#include "base/messages.h"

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

TForm22_LessonTree::TForm22_LessonTree(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Course/Lesson Tree"));

    treeView1_ = new QTreeWidget(this);
    treeView1_->setObjectName(QStringLiteral("TreeView1"));
    treeView1_->setToolTip(QStringLiteral("Select a Lesson and click practice or test"));
    treeView1_->setHeaderHidden(true);
    treeView1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    treeView1_->setSelectionMode(QAbstractItemView::SingleSelection);
    treeView1_->setIconSize(QSize(iconSize, iconSize));
    QFont treeFont = treeView1_->font();
    treeFont.setPointSizeF(treeFont.pointSizeF() * 1.15);
    treeView1_->setFont(treeFont);

    progressBar1_ = new QProgressBar(this);
    progressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar1_->setTextVisible(false);
    progressBar1_->hide();

    bitBtn2_ = new QPushButton(QStringLiteral("&Practice"), this);
    bitBtn2_->setObjectName(QStringLiteral("BitBtn2"));
    bitBtn2_->setDefault(true);
    bitBtn3_ = new QPushButton(QStringLiteral("&Test"), this);
    bitBtn3_->setObjectName(QStringLiteral("BitBtn3"));
    bitBtn1_ = new QPushButton(QStringLiteral("Cancel"), this);
    bitBtn1_->setObjectName(QStringLiteral("BitBtn1"));
    image1_ = new assistant::HatImage(this);
    image1_->setObjectName(QStringLiteral("Image1"));

    // The bar lies over the tree's bottom edge while the tree fills.
    auto *treeArea = new QGridLayout;
    treeArea->addWidget(treeView1_, 0, 0);
    treeArea->addWidget(progressBar1_, 0, 0, Qt::AlignBottom);

    auto *bottomPanel = new QHBoxLayout;
    bottomPanel->addStretch();
    bottomPanel->addWidget(bitBtn2_);
    bottomPanel->addWidget(bitBtn3_);
    bottomPanel->addWidget(bitBtn1_);
    bottomPanel->addStretch();
    bottomPanel->addWidget(image1_, 0, Qt::AlignBottom);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 8, 8);
    layout->addLayout(treeArea, 1);
    layout->addLayout(bottomPanel);
    resize(380, 460);

    connect(bitBtn2_, &QPushButton::clicked, this, [this] { StartSession(false); });
    connect(bitBtn3_, &QPushButton::clicked, this, [this] { StartSession(true); });
    connect(bitBtn1_, &QPushButton::clicked, this, &QDialog::reject);
    connect(image1_, &assistant::HatImage::clicked, this, &TForm22_LessonTree::Image1Click);
}

void TForm22_LessonTree::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

void TForm22_LessonTree::FormActivate()
{
    if (QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
    TDataModuleResults &results = *shell::program().resultsModule;
    results.wwDMRCourseMasterTable->open();
    results.wwDMRCourseDetailTable->open();
    PopulateTree();
    treeView1_->setFocus();
}

void TForm22_LessonTree::done(int result)
{
    TDataModuleResults &results = *shell::program().resultsModule;
    results.wwDMRCourseDetailTable->close();
    results.wwDMRCourseMasterTable->close();
    QDialog::done(result);
}

void TForm22_LessonTree::PopulateTree()
{
    TDataModuleResults &results = *shell::program().resultsModule;
    const QList<QPushButton *> buttons = {bitBtn1_, bitBtn2_, bitBtn3_};
    treeView1_->clear();
    progressBar1_->reset();
    progressBar1_->show();
    for (QPushButton *button : buttons)
        button->hide();
    repaint();

    progressBar1_->setMaximum(results.wwDMRCourseMasterTable->recordCount());
    QList<CourseNode> tree = readCourseTree(*results.wwDMRCourseMasterTable, *results.wwDMRCourseDetailTable,
                                            [this](int recNo) { progressBar1_->setValue(recNo); });
    sortCourseTree(tree);
    const QIcon book = courseIcon(iconSize);
    const QIcon page = lessonIcon(iconSize);
    for (const CourseNode &course : tree) {
        auto *courseNode = new QTreeWidgetItem(treeView1_, {course.name});
        courseNode->setIcon(0, book);
        for (const QString &title : course.lessons)
            (new QTreeWidgetItem(courseNode, {title}))->setIcon(0, page);
    }

    progressBar1_->hide();
    for (QPushButton *button : buttons)
        button->show();
}

bool TForm22_LessonTree::PrepareSession(bool test)
{
    const QList<QTreeWidgetItem *> selected = treeView1_->selectedItems();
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
    data::TDataModule1 &dm = *shell::program().dataModule;
    locateLesson(dm, choice);
    moveToLoggedInStudent(dm);
    appendSessionRecord(dm, choice, test, QDateTime::currentDateTime());
    setResult(QDialog::Accepted);
    if (TForm2_Test *sessionWindow = shell::program().sessionWindow)
        sessionWindow->setSessionIsTest(test);
    return true;
}

void TForm22_LessonTree::StartSession(bool test)
{
    if (!PrepareSession(test))
        return;
    // The session window hides this window while it runs.
    shell::program().sessionWindow->exec();
    done(QDialog::Accepted);
}

void TForm22_LessonTree::Image1Click()
{
    using namespace assistant;
    const Tour steps =
        Tour{say(QStringLiteral("Hello. I am Merlin.")), pointAt(*treeView1_, 1000),
             say(QStringLiteral("This window lists all the courses available. Click on the + symbol next to any "
                                "course to view all the lessons in that course.")),
             say(QStringLiteral("Then click on a lesson. Finally click Practice or Test to continue."))} +
        thankYou();
    runTour(*shell::program().agentForm, *this, steps);
}

} // namespace vordana::session
