/*
 * Builds the catalogue dialog. The navigator, the grid and the read-only detail boxes all share
 * the catalogue's data source, so moving in any of them changes the record that Install Selected
 * Title fetches. The owned NetLessonCatalogue drives the progress bar, and it closes the window
 * through accept when a package arrives. The opening is deferred until the window is shown, and it
 * uses the folders given by setDirectories. Every way of closing goes through done, which shuts
 * the catalogue down.
 */
#include "netlessonswindow.h"

#include "data/fieldnames.h"
#include "data/netlessons.h"
#include "ui/dbcontrols.h"
#include "ui/dbgrid.h"
#include "ui/dbnavigator.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace vordana::update {
namespace {

using Button = ui::DbNavigator::Button;

// Binds a box to one field of the current record. The user cannot type in it, so it only mirrors
// that record.
ui::DbEdit *readOnlyBox(data::DataSource *source, const QString &field, const char *name, QWidget *parent)
{
    auto *box = new ui::DbEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->bind(source, field);
    box->setReadOnly(true);
    return box;
}

} // namespace

NetLessonsWindow::NetLessonsWindow(data::NetLessons &netLessons, VendorHost &host,
                                       std::function<VendorSettings()> vendor, QWidget *parent)
    : QDialog(parent, Qt::Tool), catalogue_(*netLessons.catalogue(), host, std::move(vendor))
{
    setObjectName(QStringLiteral("netLessonsWindow"));
    setWindowTitle(QStringLiteral("Internet Lesson Update"));
    setModal(true);
    data::DataSource *source = netLessons.catalogueSource();

    navigator_ = new ui::DbNavigator(this);
    navigator_->setObjectName(QStringLiteral("catalogueNavigator"));
    navigator_->setSource(source);
    navigator_->setButtons({Button::First, Button::TenBack, Button::Prior, Button::Next, Button::TenForward,
                            Button::Last});
    navigator_->setHints({{Button::First, QStringLiteral("Move to first record")},
                          {Button::TenBack, QStringLiteral("Move backward 10 records")},
                          {Button::Prior, QStringLiteral("Move to prior record")},
                          {Button::Next, QStringLiteral("Move to next record")},
                          {Button::TenForward, QStringLiteral("Move forward 10 records")},
                          {Button::Last, QStringLiteral("Move to last record")}});

    grid_ = new ui::DbGrid(this);
    grid_->setObjectName(QStringLiteral("catalogueGrid"));
    grid_->setSource(source, {{field::Lesson_Name, QStringLiteral("Title"), 45},
                              {field::Http_Address, field::Http_Address, 79},
                              {field::Grade_Level, field::Grade_Level, 30},
                              {field::Author_Name, QStringLiteral("Author"), 45},
                              {field::Author_School, QStringLiteral("School"), 30},
                              {field::Author_State, QStringLiteral("State"), 2},
                              {field::Author_City, QStringLiteral("City"), 15}});

    auto *boxes = new QGridLayout;
    // Each label sits one row above its box. With label rows 0, 2 and 4, the boxes land on rows 1,
    // 3 and 5, in two columns.
    const struct {
        const char *label;
        const QString &field;
        const char *name;
        int row, column;
    } details[] = {
        {"Lesson Title", field::Lesson_Name, "lessonTitleBox", 0, 0},
        {"Grade Level", field::Grade_Level, "gradeLevelBox", 0, 1},
        {"Author Name", field::Author_Name, "authorNameBox", 2, 0},
        {"Author School", field::Author_School, "authorSchoolBox", 2, 1},
        {"City", field::Author_City, "cityBox", 4, 0},
        {"State", field::Author_State, "stateBox", 4, 1},
    };
    for (const auto &d : details) {
        auto *label = new QLabel(QString::fromLatin1(d.label), this);
        QLineEdit *box = readOnlyBox(source, d.field, d.name, this);
        label->setBuddy(box);
        boxes->addWidget(label, d.row, d.column);
        boxes->addWidget(box, d.row + 1, d.column);
    }

    installButton_ = new QPushButton(QStringLiteral("&Install Selected Title"), this);
    installButton_->setObjectName(QStringLiteral("installButton"));
    // Without auto-default, pressing Enter in the dialog does not trigger an install or close the
    // window.
    installButton_->setAutoDefault(false);
    auto *close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setAutoDefault(false);
    connect(installButton_, &QPushButton::clicked, &catalogue_, &NetLessonCatalogue::installSelected);
    // reject leads to done, which cancels any running download.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(installButton_);
    buttons->addStretch();
    buttons->addWidget(close);

    downloadProgress_ = new QProgressBar(this);
    downloadProgress_->setObjectName(QStringLiteral("downloadProgress"));
    downloadProgress_->hide();

    auto *column = new QVBoxLayout(this);
    column->addWidget(navigator_);
    column->addWidget(grid_, 1);
    column->addLayout(boxes);
    column->addLayout(buttons);
    column->addWidget(downloadProgress_);
    resize(640, 460);

    // QProgressBar takes int values, so sizes are clamped. A 3 GB total shows as INT_MAX. The 0, 0
    // sent at each install start sets minimum and maximum both to zero, which makes the bar a busy
    // indicator until the real size is reported.
    connect(&catalogue_, &NetLessonCatalogue::progress, this, [this](qint64 total, qint64 readed) {
        downloadProgress_->setMaximum(int(qMin<qint64>(total, INT_MAX)));
        downloadProgress_->setValue(int(qMin<qint64>(readed, INT_MAX)));
    });
    connect(&catalogue_, &NetLessonCatalogue::progressShown, downloadProgress_, &QWidget::setVisible);
    // accept ends the dialog through done, so the catalogue is closed before the caller reads
    // lessonFetched.
    connect(&catalogue_, &NetLessonCatalogue::lessonArrived, this, &QDialog::accept);
}

void NetLessonsWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The questions of the opening come once the window is on the screen.
    if (!event->spontaneous())
        QTimer::singleShot(0, this, [this] {
            // dirs_ must have been set through setDirectories before show.
            catalogue_.open(dirs_);
            grid_->setFocus();
        });
}

// Reached for accept and reject alike. The catalogue is closed before the dialog ends, so a
// running download is cancelled and the table is released.
void NetLessonsWindow::done(int result)
{
    catalogue_.close();
    QDialog::done(result);
}

} // namespace vordana::update
