/*
 * Builds the three-tab import/export dialog and connects its buttons to the work. Each time the
 * program shows the window, it rereads the folders below the "lexhall" alias, rebuilds the lesson
 * tree and queues the creation of the lessons, export and import folders. Export collects one mark
 * per lesson node and passes the marks, with the trimmed destination, to LessonExport. Import
 * passes the trimmed file path to LessonImport and rebuilds the tree after a successful import.
 * Export, import, fetch and send first ask permission_; export and import also disable their
 * button, show a busy cursor and drive a progress bar until they return.
 */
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

// A word-wrapped, framed label that holds the instructions at the top of each page.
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
    // With auto-default off, pressing Enter in a path box does not click a button that merely had
    // focus.
    b->setAutoDefault(false);
    return b;
}

QProgressBar *progressBar(const char *name, QWidget *parent)
{
    auto *bar = new QProgressBar(parent);
    bar->setObjectName(QString::fromLatin1(name));
    // The range 0–100 matches the percentages a Progress receives. The bar stays hidden until
    // showingOn's callback gets a value below 100.
    bar->setRange(0, 100);
    bar->hide();
    return bar;
}

// A box for a path with a browse button beside it, under its label.
QLineEdit *pathBox(const QString &label, const char *name, const char *browseName, QVBoxLayout *column,
                   QWidget *parent, QToolButton **browse)
{
    auto *caption = new QLabel(label, parent);
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    caption->setBuddy(box);
    *browse = new QToolButton(parent);
    (*browse)->setText(QStringLiteral("..."));
    (*browse)->setObjectName(QString::fromLatin1(browseName));
    (*browse)->setFocusPolicy(Qt::StrongFocus);
    // The box and its browse button share a row, and the caption sits above them in the column.
    // Only the box is returned; the button goes out through browse so that the caller can connect
    // it.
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
    // The bar is visible for 0–99 and hidden at 100. processEvents repaints it while the work runs
    // on this thread but leaves out user input, so clicks and keys made meanwhile wait until the
    // work returns.
    return [bar](int percent) {
        bar->setVisible(percent < 100);
        bar->setValue(percent);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

class BusyCursor {
public:
    // Create this on the stack around the work: the destructor restores the cursor on every way
    // out, a thrown Error included.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

ImportExportWindow::ImportExportWindow(InternetLessons *internet, QWidget *parent) : QDialog(parent), internet_(internet)
{
    setObjectName(QStringLiteral("importExportWindow"));
    setWindowTitle(QStringLiteral("Vordana Import/Export"));
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pages"));
    // The Export, Import, Internet order fixes the tab indexes, and showImportTab relies on Import
    // being index 1.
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
    destinationBox_->setText(QDir::homePath() + QStringLiteral("/Export Target"));
}

QWidget *ImportExportWindow::exportPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("exportTab"));
    auto *column = new QVBoxLayout(page);
    column->addWidget(note(QStringLiteral(
        "To export lessons, select the lessons you want to export, modify the export path as desired and click the "
        "Export button. Select lessons by clicking the plus sign next to a course and then check the boxes next to "
        "the lessons you want to export. You can select all or none of the lessons by using the buttons below."),
                           page));
    QToolButton *browse = nullptr;
    destinationBox_ = pathBox(QStringLiteral("Destination Path"), "destinationBox", "browseDestinationButton", column,
                              page, &browse);
    connect(browse, &QToolButton::clicked, this, &ImportExportWindow::browseDestination);
    lessonTree_ = new QTreeWidget(page);
    lessonTree_->setObjectName(QStringLiteral("lessonTree"));
    lessonTree_->setHeaderHidden(true);
    // Stretch factor 1 gives the tree all the spare height of the page.
    column->addWidget(lessonTree_, 1);
    auto *buttons = new QHBoxLayout;
    auto *selectAll = button(QStringLiteral("Select &All"), "selectAllButton", page);
    exportButton_ = button(QStringLiteral("&Export"), "exportButton", page);
    auto *selectNone = button(QStringLiteral("Select &None"), "selectNoneButton", page);
    connect(selectAll, &QPushButton::clicked, this, &ImportExportWindow::selectAll);
    connect(exportButton_, &QPushButton::clicked, this, &ImportExportWindow::exportLessons);
    connect(selectNone, &QPushButton::clicked, this, &ImportExportWindow::selectNone);
    buttons->addWidget(selectAll);
    buttons->addWidget(exportButton_);
    buttons->addWidget(selectNone);
    column->addLayout(buttons);
    // The bar is placed below the buttons and stays hidden until the export reports a percentage
    // under 100.
    exportProgress_ = progressBar("exportProgress", page);
    column->addWidget(exportProgress_);
    return page;
}

QWidget *ImportExportWindow::importPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("importTab"));
    auto *column = new QVBoxLayout(page);
    column->addWidget(note(QStringLiteral("To import lessons, click the folder button below and select the import "
                                          "file of your choice. Finally, click the import button below and respond "
                                          "to any messages that are displayed."),
                           page));
    QToolButton *browse = nullptr;
    importFileBox_ = pathBox(QStringLiteral("Import File"), "importFileBox", "browseImportFileButton", column, page,
                             &browse);
    connect(browse, &QToolButton::clicked, this, &ImportExportWindow::browseImportFile);
    importButton_ = button(QStringLiteral("&Import"), "importButton", page);
    connect(importButton_, &QPushButton::clicked, this, &ImportExportWindow::importPackage);
    auto *row = new QHBoxLayout;
    row->addWidget(importButton_);
    row->addStretch();
    column->addLayout(row);
    // The stretch keeps the import controls at the top and pushes the progress bar to the bottom
    // of the page.
    column->addStretch();
    importProgress_ = progressBar("importProgress", page);
    column->addWidget(importProgress_);
    return page;
}

QWidget *ImportExportWindow::internetPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("internetTab"));
    auto *column = new QVBoxLayout(page);
    column->addWidget(note(QStringLiteral(
        "This section of Vordana allows you to download lessons from the Vordana Internet database. It also permits "
        "you to submit lessons to Vordana which will be considered for publication on the Internet.\n\n"
        "Click Get Lessons to see the lessons offered on the Internet and to install the ones you choose.\n\n"
        "Click Send Lessons to send the lessons you exported on the Export tab to Vordana."),
                           page));
    getLessonsButton_ = button(QStringLiteral("&Get Lessons"), "getLessonsButton", page);
    sendLessonsButton_ = button(QStringLiteral("&Send Lessons"), "sendLessonsButton", page);
    // Without an InternetLessons both buttons are disabled, and the handlers still check internet_
    // before they use it.
    getLessonsButton_->setEnabled(internet_ != nullptr);
    sendLessonsButton_->setEnabled(internet_ != nullptr);
    connect(getLessonsButton_, &QPushButton::clicked, this, &ImportExportWindow::fetchLessons);
    connect(sendLessonsButton_, &QPushButton::clicked, this, &ImportExportWindow::sendLessons);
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
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored. Only a show made by the program rereads the installation, so the tree and folders
    // are refreshed each time the window is opened.
    QDialog::showEvent(event);
    if (!event->spontaneous())
        readInstallation();
}

void ImportExportWindow::readInstallation()
{
    // Export and import work in dirs_, so they use the folders read at the latest show.
    dirs_ = ExchangeDirectories::under(GetAliasPath(alias));
    // The Import File browser starts in the program's own folder.
    importDialogDir_ = QCoreApplication::applicationDirPath();
    try {
        buildLessonTree();
    } catch (const Error &e) {
        Messages::error(e.text());
    }
    // The folders' messages come once the window can be seen behind them.
    QTimer::singleShot(0, this, [this] {
        try {
            // One folder that cannot be created ends the loop, so the folders after it in the list
            // are not tried; the error is shown once.
            for (const QString &dir : {dirs_.lessons, dirs_.exportFiles, dirs_.importFiles})
                EnsureDirectory(dir);
        } catch (const Error &e) {
            Messages::error(e.text());
        }
    });
}

void ImportExportWindow::chooseImportFile(const QString &file)
{
    importFileBox_->setText(file);
    showImportTab();
}

void ImportExportWindow::showImportTab()
{
    // Index 1 is the Import tab, the second one added in the constructor.
    pages_->setCurrentIndex(1);
}

QString ImportExportWindow::destinationDir() const
{
    // Trimmed the same way exportLessons trims the box.
    return destinationBox_->text().trimmed();
}

void ImportExportWindow::fetchLessons()
{
    // A refused permission returns before internet_ is looked at. The button is disabled only
    // while fetchLessons runs on this thread.
    if (!permission_.check(internetLessonsRefusal()) || !internet_)
        return;
    getLessonsButton_->setEnabled(false);
    internet_->fetchLessons(*this);
    getLessonsButton_->setEnabled(true);
}

void ImportExportWindow::sendLessons()
{
    // Works like fetchLessons: permission first, then the button is disabled while sendLessons
    // runs.
    if (!permission_.check(submissionRefusal()) || !internet_)
        return;
    sendLessonsButton_->setEnabled(false);
    internet_->sendLessons(*this);
    sendLessonsButton_->setEnabled(true);
}

void ImportExportWindow::buildLessonTree()
{
    lessonTree_->clear();
    const QIcon course = session::courseIcon(16);
    const QIcon lesson = session::lessonIcon(16);
    // Courses and their lessons appear in the order lessonTreeOf returns them. Course nodes have
    // no check box and lesson nodes start unchecked, so an export with nothing ticked marks every
    // listed lesson as unticked.
    for (const TreeCourse &c : lessonTreeOf(dirs_.root)) {
        auto *node = new QTreeWidgetItem(lessonTree_, {c.name});
        node->setIcon(0, course);
        node->setFlags(node->flags() & ~Qt::ItemIsUserCheckable);
        for (const QString &title : c.lessonTitles) {
            auto *child = new QTreeWidgetItem(node, {title});
            child->setIcon(0, lesson);
            child->setFlags(child->flags() | Qt::ItemIsUserCheckable);
            child->setCheckState(0, Qt::Unchecked);
        }
    }
    // The first course becomes the current item so that keyboard navigation has a place to start.
    if (lessonTree_->topLevelItemCount() > 0)
        lessonTree_->setCurrentItem(lessonTree_->topLevelItem(0));
}

void ImportExportWindow::setAllMarks(bool ticked)
{
    for (int i = 0; i < lessonTree_->topLevelItemCount(); ++i) {
        QTreeWidgetItem *course = lessonTree_->topLevelItem(i);
        // Only lesson children are changed, since course nodes cannot be checked.
        for (int j = 0; j < course->childCount(); ++j)
            course->child(j)->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    }
}

void ImportExportWindow::selectAll()
{
    setAllMarks(true);
}

void ImportExportWindow::selectNone()
{
    setAllMarks(false);
}

void ImportExportWindow::exportLessons()
{
    if (!permission_.check(exportRefusal()))
        return;
    // Every lesson node gives a mark, ticked or not: LessonExport removes the unticked lessons it
    // finds, and a lesson that has no node keeps its place in the package.
    QList<LessonMark> marks;
    for (int i = 0; i < lessonTree_->topLevelItemCount(); ++i) {
        QTreeWidgetItem *course = lessonTree_->topLevelItem(i);
        for (int j = 0; j < course->childCount(); ++j)
            marks << LessonMark{course->text(0), course->child(j)->text(0),
                                course->child(j)->checkState(0) == Qt::Checked};
    }
    exportButton_->setEnabled(false);
    // The value is reset while the bar is still hidden; the first percentage reported makes it
    // visible.
    exportProgress_->setValue(0);
    bool done = false;
    try {
        // busy lives inside the try block and is destroyed during unwinding, before the handler
        // runs, so the error message appears with the normal cursor.
        BusyCursor busy;
        LessonExport(dirs_).exportLessons(marks, destinationBox_->text().trimmed(), showingOn(exportProgress_));
        done = true;
    } catch (const Error &e) {
        Messages::error(e.text());
    }
    // The bar is hidden and the button re-enabled after success and failure alike. The
    // confirmation appears only when no Error was thrown.
    exportProgress_->hide();
    exportButton_->setEnabled(true);
    if (done)
        Messages::show(Messages::Icon::Confirmation, QStringLiteral("Export Complete"), Messages::Buttons::Ok);
}

void ImportExportWindow::importPackage()
{
    if (!permission_.check(importRefusal()))
        return;
    importButton_->setEnabled(false);
    importProgress_->setValue(0);
    // No Error is caught here. Only Outcome::Imported rebuilds the tree and confirms the import.
    LessonImport::Outcome outcome;
    {
        // The block ends busy before the bar is hidden and any message is shown.
        BusyCursor busy;
        outcome = LessonImport(dirs_).importPackage(importFileBox_->text().trimmed(), showingOn(importProgress_));
    }
    importProgress_->hide();
    importButton_->setEnabled(true);
    if (outcome == LessonImport::Outcome::Imported) {
        // The tree is rebuilt so that the newly imported lessons can be ticked for export.
        buildLessonTree();
        Messages::information(QStringLiteral("Import Complete."));
    }
}

void ImportExportWindow::browseDestination()
{
    // The dialog opens at the box's current text. Cancelling returns an empty string, and the box
    // keeps its text.
    const QString dir =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Destination Path"), destinationBox_->text());
    if (!dir.isEmpty())
        destinationBox_->setText(dir);
}

void ImportExportWindow::browseImportFile()
{
    // Packages are named "vdnExport.VDZ": both spellings of the extension.
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Select Import File"), importDialogDir_,
                                                      QStringLiteral("Vordana Files (*.vdz *.VDZ)"));
    // A cancelled dialog gives an empty name, and the box keeps its file.
    if (!file.isEmpty())
        importFileBox_->setText(file);
}

} // namespace vordana::exchange
