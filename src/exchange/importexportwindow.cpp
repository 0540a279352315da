#include "importexportwindow.h"

#include "internetlessons.h"
#include "refusals.h"

#include "lessonexport.h"
#include "lessonimport.h"
#include "lessontreelist.h"
#include "session/treeimages.h"
#include "base/error.h"
#include "base/messages.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QShowEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vordana::exchange {
namespace {

const QString alias = QStringLiteral("lexhall");

QLabel *note(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setFrameShape(QFrame::StyledPanel);
    label->setMargin(6);
    return label;
}

QPushButton *button(const QString &text, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

QProgressBar *progressBar(const char *name, QWidget *parent)
{
    auto *bar = new QProgressBar(parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setRange(0, 100);
    bar->hide();
    return bar;
}

// A box for a path with a browse button beside it, under its label.
QLineEdit *pathBox(const QString &label, const char *name, QVBoxLayout *column, QWidget *parent,
                   QToolButton **browse)
{
    auto *caption = new QLabel(label, parent);
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    caption->setBuddy(box);
    *browse = new QToolButton(parent);
    (*browse)->setText(QStringLiteral("..."));
    (*browse)->setObjectName(QString::fromLatin1(name) + QStringLiteral("Browse"));
    (*browse)->setFocusPolicy(Qt::StrongFocus);
    auto *row = new QHBoxLayout;
    row->addWidget(box);
    row->addWidget(*browse);
    column->addWidget(caption);
    column->addLayout(row);
    return box;
}

// Shows a progress bar while an export or import works on this thread,
// each new value painted at once; it goes away at 100.
Progress showingOn(QProgressBar *bar)
{
    return [bar](int percent) {
        bar->setVisible(percent < 100);
        bar->setValue(percent);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

ImportExportWindow::ImportExportWindow(InternetLessons *internet, QWidget *parent) : QDialog(parent), internet_(internet)
{
    setObjectName(QStringLiteral("importExportWindow"));
    setWindowTitle(QStringLiteral("Vordana Import/Export"));
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    const int exportTab = pages_->addTab(exportPage(), QStringLiteral("Export"));
    pages_->setTabToolTip(exportTab, QStringLiteral("Export Lessons"));
    const int importTab = pages_->addTab(importPage(), QStringLiteral("Import"));
    pages_->setTabToolTip(importTab, QStringLiteral("Import Lessons"));
    const int internetTab = pages_->addTab(internetPage(), QStringLiteral("Internet"));
    pages_->setTabToolTip(internetTab, QStringLiteral("Access Lessons from the Internet"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    resize(480, 520);
    // Nothing sets the destination while the program runs; a folder of the
    // user's own is a place the package can always be written to.
    destination_->setText(QDir::homePath() + QStringLiteral("/Export Target"));
}

QWidget *ImportExportWindow::exportPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("ExportTab"));
    auto *column = new QVBoxLayout(page);
    column->addWidget(note(QStringLiteral(
        "To export lessons, select the lessons you want to export, modify the export path as desired and click the "
        "Export button. Select lessons by clicking the plus sign next to a course and then check the boxes next to "
        "the lessons you want to export. You can select all or none of the lessons by using the buttons below."),
                           page));
    QToolButton *browse = nullptr;
    destination_ = pathBox(QStringLiteral("Destination Path"), "DirectoryEdit1", column, page, &browse);
    connect(browse, &QToolButton::clicked, this, &ImportExportWindow::browseDestination);
    tree_ = new QTreeWidget(page);
    tree_->setObjectName(QStringLiteral("fcTreeView1"));
    tree_->setHeaderHidden(true);
    column->addWidget(tree_, 1);
    auto *buttons = new QHBoxLayout;
    auto *selectAll = button(QStringLiteral("Select &All"), "BtnSelectAll", page);
    exportButton_ = button(QStringLiteral("&Export"), "BtnExport", page);
    auto *selectNone = button(QStringLiteral("Select &None"), "BtnUnSelectAll", page);
    connect(selectAll, &QPushButton::clicked, this, &ImportExportWindow::BtnSelectAllClick);
    connect(exportButton_, &QPushButton::clicked, this, &ImportExportWindow::BtnExportClick);
    connect(selectNone, &QPushButton::clicked, this, &ImportExportWindow::BtnUnSelectAllClick);
    buttons->addWidget(selectAll);
    buttons->addWidget(exportButton_);
    buttons->addWidget(selectNone);
    column->addLayout(buttons);
    exportProgress_ = progressBar("ProgressBar1", page);
    column->addWidget(exportProgress_);
    return page;
}

QWidget *ImportExportWindow::importPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("ImportTab"));
    auto *column = new QVBoxLayout(page);
    column->addWidget(note(QStringLiteral("To import lessons, click the folder button below and select the import "
                                          "file of your choice. Finally, click the import button below and respond "
                                          "to any messages that are displayed."),
                           page));
    QToolButton *browse = nullptr;
    importFile_ = pathBox(QStringLiteral("Import File"), "FilenameEdit1", column, page, &browse);
    connect(browse, &QToolButton::clicked, this, &ImportExportWindow::browseImportFile);
    importButton_ = button(QStringLiteral("&Import"), "BtnImport", page);
    connect(importButton_, &QPushButton::clicked, this, &ImportExportWindow::BtnImportClick);
    auto *row = new QHBoxLayout;
    row->addWidget(importButton_);
    row->addStretch();
    column->addLayout(row);
    column->addStretch();
    importProgress_ = progressBar("ProgressBar2", page);
    column->addWidget(importProgress_);
    return page;
}

QWidget *ImportExportWindow::internetPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("InternetTab"));
    auto *column = new QVBoxLayout(page);
    column->addWidget(note(QStringLiteral(
        "This section of Vordana allows you to download lessons from the Vordana Internet database. It also permits "
        "you to submit lessons to Vordana which will be considered for publication on the Internet.\n\n"
        "Click Get Lessons to see the lessons offered on the Internet and to install the ones you choose.\n\n"
        "Click Send Lessons to send the lessons you exported on the Export tab to Vordana."),
                           page));
    getLessonsButton_ = button(QStringLiteral("&Get Lessons"), "BtnGetLessons", page);
    sendLessonsButton_ = button(QStringLiteral("&Send Lessons"), "BitBtn2", page);
    getLessonsButton_->setEnabled(internet_ != nullptr);
    sendLessonsButton_->setEnabled(internet_ != nullptr);
    connect(getLessonsButton_, &QPushButton::clicked, this, &ImportExportWindow::BtnGetLessonsClick);
    connect(sendLessonsButton_, &QPushButton::clicked, this, &ImportExportWindow::BitBtn2Click);
    auto *row = new QHBoxLayout;
    row->addWidget(getLessonsButton_);
    row->addWidget(sendLessonsButton_);
    row->addStretch();
    column->addLayout(row);
    column->addStretch();
    return page;
}

void ImportExportWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

void ImportExportWindow::FormActivate()
{
    dirs_ = ExchangeDirectories::under(GetAliasPath(alias));
    importDialogDir_ = QCoreApplication::applicationDirPath();
    try {
        BuildLessonTree();
    } catch (const Error &e) {
        Messages::error(e.text());
    }
    // The folders' messages come once the window can be seen behind them.
    QTimer::singleShot(0, this, [this] {
        try {
            for (const QString &dir : {dirs_.lessons, dirs_.exportFiles, dirs_.importFiles})
                EnsureDirectory(dir);
        } catch (const Error &e) {
            Messages::error(e.text());
        }
    });
}

void ImportExportWindow::chooseImportFile(const QString &file)
{
    importFile_->setText(file);
    showImportTab();
}

void ImportExportWindow::showImportTab()
{
    pages_->setCurrentIndex(1);
}

QString ImportExportWindow::destinationDir() const
{
    return destination_->text().trimmed();
}

void ImportExportWindow::BtnGetLessonsClick()
{
    if (!permission_.check(internetLessonsRefusal()) || !internet_)
        return;
    getLessonsButton_->setEnabled(false);
    internet_->BtnGetLessonsClick(*this);
    getLessonsButton_->setEnabled(true);
}

void ImportExportWindow::BitBtn2Click()
{
    if (!permission_.check(submissionRefusal()) || !internet_)
        return;
    sendLessonsButton_->setEnabled(false);
    internet_->BitBtn2Click(*this);
    sendLessonsButton_->setEnabled(true);
}

void ImportExportWindow::BuildLessonTree()
{
    tree_->clear();
    const QIcon course = session::courseIcon(16);
    const QIcon lesson = session::lessonIcon(16);
    for (const TreeCourse &c : lessonTreeOf(dirs_.root)) {
        auto *node = new QTreeWidgetItem(tree_, {c.name});
        node->setIcon(0, course);
        node->setFlags(node->flags() & ~Qt::ItemIsUserCheckable);
        for (const QString &title : c.lessonTitles) {
            auto *child = new QTreeWidgetItem(node, {title});
            child->setIcon(0, lesson);
            child->setFlags(child->flags() | Qt::ItemIsUserCheckable);
            child->setCheckState(0, Qt::Unchecked);
        }
    }
    if (tree_->topLevelItemCount() > 0)
        tree_->setCurrentItem(tree_->topLevelItem(0));
}

void ImportExportWindow::setAllMarks(bool ticked)
{
    for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
        QTreeWidgetItem *course = tree_->topLevelItem(i);
        for (int j = 0; j < course->childCount(); ++j)
            course->child(j)->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    }
}

void ImportExportWindow::BtnSelectAllClick()
{
    setAllMarks(true);
}

void ImportExportWindow::BtnUnSelectAllClick()
{
    setAllMarks(false);
}

void ImportExportWindow::BtnExportClick()
{
    if (!permission_.check(exportRefusal()))
        return;
    QList<LessonMark> marks;
    for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
        QTreeWidgetItem *course = tree_->topLevelItem(i);
        for (int j = 0; j < course->childCount(); ++j)
            marks << LessonMark{course->text(0), course->child(j)->text(0),
                                course->child(j)->checkState(0) == Qt::Checked};
    }
    exportButton_->setEnabled(false);
    exportProgress_->setValue(0);
    bool done = false;
    try {
        BusyCursor busy;
        LessonExport(dirs_).exportLessons(marks, destination_->text().trimmed(), showingOn(exportProgress_));
        done = true;
    } catch (const Error &e) {
        Messages::error(e.text());
    }
    exportProgress_->hide();
    exportButton_->setEnabled(true);
    if (done)
        Messages::show(Messages::Icon::Confirmation, QStringLiteral("Export Complete"), Messages::Buttons::Ok);
}

void ImportExportWindow::BtnImportClick()
{
    if (!permission_.check(importRefusal()))
        return;
    importButton_->setEnabled(false);
    importProgress_->setValue(0);
    LessonImport::Outcome outcome;
    {
        BusyCursor busy;
        outcome = LessonImport(dirs_).importPackage(importFile_->text().trimmed(), showingOn(importProgress_));
    }
    importProgress_->hide();
    importButton_->setEnabled(true);
    if (outcome == LessonImport::Outcome::Imported) {
        BuildLessonTree();
        Messages::information(QStringLiteral("Import Complete."));
    }
}

void ImportExportWindow::browseDestination()
{
    const QString dir = QFileDialog::getExistingDirectory(this, QStringLiteral("Destination Path"), destination_->text());
    if (!dir.isEmpty())
        destination_->setText(dir);
}

void ImportExportWindow::browseImportFile()
{
    // Packages are named "vdnExport.VDZ": both spellings of the extension.
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Select Import File"), importDialogDir_,
                                                      QStringLiteral("Vordana Files (*.vdz *.VDZ)"));
    if (!file.isEmpty())
        importFile_->setText(file);
}

} // namespace vordana::exchange
