/*
 * Builds the submitter's details form. The form reuses the NetLessons catalogue table, pointed at
 * submitnetlessons.db under the root given by setRoot. Showing the window opens that table and
 * makes sure it holds one record. done stores the record and closes the table whichever button
 * ended the dialog. The edits are bound to the table's data source, so typing goes straight into
 * the current record.
 */
#include "submitwindow.h"

#include "data/accounts.h"
#include "data/fieldnames.h"
#include "data/netlessons.h"
#include "data/paths.h"
#include "data/tablefile.h"
#include "data/tablelocation.h"
#include "data/tables.h"
#include "base/error.h"
#include "base/messages.h"
#include "ui/dbcontrols.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace vordana::update {

SubmitLessonsWindow::SubmitLessonsWindow(data::Accounts &accounts, data::NetLessons &netLessons, QWidget *parent)
    : QDialog(parent, Qt::Tool), accounts_(accounts), netLessons_(netLessons)
{
    setObjectName(QStringLiteral("submitLessonsWindow"));
    setWindowTitle(QStringLiteral("Internet Lesson Submission Name"));
    setModal(true);
    data::DataSource *source = netLessons.catalogueSource();

    auto *note = new QLabel(QStringLiteral(
        "Complete the following information that describes the person or school submitting these lessons to "
        "Vordana. These lessons will be considered for publication on the Vordana Internet lesson database that will "
        "be made available to all users of Vordana."), this);
    note->setWordWrap(true);
    note->setFrameShape(QFrame::StyledPanel);
    note->setMargin(6);

    auto *form = new QFormLayout;
    // Each label goes above its field.
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    // Captures form and source by reference, so it is usable only inside this constructor.
    const auto box = [&](const char *label, const QString &field, const char *name) {
        auto *edit = new ui::DbEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->bind(source, field);
        form->addRow(QString::fromLatin1(label), edit);
    };
    box("Lesson &Group Title", field::Lesson_Name, "lessonGroupTitleBox");
    box("&Author Name", field::Author_Name, "authorNameBox");
    box("&School", field::Author_School, "schoolBox");
    box("Author A&ddress", field::Author_Address, "authorAddressBox");
    box("&City", field::Author_City, "cityBox");
    box("S&tate", field::Author_State, "stateBox");
    box("&Zip Code", field::Author_Zip, "zipCodeBox");
    auto *grade = new ui::DbLookupCombo(this);
    grade->setObjectName(QStringLiteral("gradeLevelList"));
    // The drop-down lists the account grades by Grade_Name and writes the chosen name into the
    // record's Grade_Level.
    grade->setLookup(accounts.grades(), field::Grade_Name, {{field::Grade_Name, 30, QString()}});
    grade->bindField(source, field::Grade_Level);
    form->addRow(QStringLiteral("G&rade Level"), grade);
    box("&E-mail", field::Author_E_mail, "emailBox");

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *column = new QVBoxLayout(this);
    column->addWidget(note);
    column->addLayout(form);
    column->addWidget(buttons);
    // A height of 0 leaves the height to the layout's minimum.
    resize(420, 0);
}

QString SubmitLessonsWindow::detailsFile() const
{
    // Depends on root_, so setRoot must come before the window is shown.
    return paths::join(root_, data::tables::submitNetLessons().fileName);
}

void SubmitLessonsWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        openDetails();
}

void SubmitLessonsWindow::openDetails()
{
    data::Table *table = netLessons_.catalogue();
    // The same table may still be open on the lesson catalogue, so it is closed before being
    // repointed.
    table->close();
    try {
        // A first submission makes the details table with its one record.
        table->setDatabaseName(QString());
        if (!data::tableExists(QString(), detailsFile())) {
            table->setTableName(detailsFile());
            table->createTable(data::tables::submitNetLessons());
        }
        table->setTableName(detailsFile());
        table->setTrust(data::Trust::Own);
        table->open();
        // A table that exists but is empty also gets its one blank record, so the edits always
        // have a record to write into.
        if (table->isEmpty()) {
            table->append();
            table->post();
        }
        // The details live in the first record, so the edits show it.
        table->first();
    } catch (const Error &e) {
        // After an error the table may be closed, and storeDetails then stores nothing.
        Messages::error(e.text());
    }
    if (auto *first = findChild<QWidget *>(QStringLiteral("lessonGroupTitleBox")))
        first->setFocus();
}

void SubmitLessonsWindow::storeDetails()
{
    data::Table *table = netLessons_.catalogue();
    if (!table->isOpen())
        return;
    try {
        // A record in Browse state is put into edit first so that post always writes. A record
        // already being edited or inserted is posted as it is.
        if (table->state() == data::Table::State::Browse)
            table->edit();
        table->post();
    } catch (const Error &e) {
        Messages::error(e.text());
    }
    // Closed even after a failed post, so the table is free for its next use.
    table->close();
}

void SubmitLessonsWindow::done(int result)
{
    // Stores first, so both OK and the window's close button keep what was typed.
    storeDetails();
    QDialog::done(result);
}

} // namespace vordana::update
