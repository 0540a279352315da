/*
 * Builds the student editor dialog. It holds a navigator and a grid of boxes bound to the students
 * data source, a password row, grade and teacher lookup lists, the Administrator check, and Import
 * and Close buttons. The students table's beforePost hook runs checkLoginName, whose Error comes
 * out of a post that would repeat a login name. Its afterPost hook names a result table for a
 * record just inserted. Delete goes through deleteCurrentStudent, clearing Administrator is
 * checked by administratorClearRefusal, and Import reads a CSV roster, shows a preview and adds
 * the accepted students through a cursor of its own.
 */
#include "editstudent.h"

#include "accountremoval.h"
#include "passwordbox.h"
#include "rostercsv.h"
#include "rosterplan.h"
#include "rosterpreview.h"

#include "base/error.h"
#include "base/messages.h"
#include "data/datamodule.h"
#include "data/fieldnames.h"
#include "data/naming.h"
#include "data/programvalues.h"
#include "ui/dbcontrols.h"
#include "ui/dbnavigator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace vordana::people {

namespace {
using Button = ui::DbNavigator::Button;

// Tooltips for the seven navigator buttons, keyed by button.
QMap<Button, QString> navigatorHints()
{
    return {{Button::First, QStringLiteral("Move to first record")},
            {Button::Prior, QStringLiteral("Move to prior record")},
            {Button::Next, QStringLiteral("Move to next record")},
            {Button::Last, QStringLiteral("Move to last record")},
            {Button::Insert, QStringLiteral("Insert new record")},
            {Button::Delete, QStringLiteral("Delete current record")},
            {Button::Post, QStringLiteral("Post changes of current record")}};
}
} // namespace

TForm17_EditStudent::TForm17_EditStudent(data::TDataModule1 &dataModule, std::function<AccountKey()> loggedIn,
                                         QWidget *parent)
    : QDialog(parent, Qt::Tool), dataModule_(dataModule), loggedIn_(std::move(loggedIn))
{
    setWindowTitle(QStringLiteral("Edit Student"));
    data::DataSource *source = dataModule_.wwStudentsDataSource;

    navigator_ = new ui::DbNavigator(this);
    navigator_->setObjectName(QStringLiteral("Navigator"));
    navigator_->setSource(source);
    // Only these seven buttons are shown; the same seven open the tab order below.
    navigator_->setButtons({Button::First, Button::Prior, Button::Next, Button::Last, Button::Insert,
                            Button::Delete, Button::Post});
    navigator_->setHints(navigatorHints());
    // Delete runs deleteClicked, which checks and asks before anything is removed.
    navigator_->setAction(Button::Delete, [this] { deleteClicked(); });

    auto *form = new QGridLayout;
    form->setColumnStretch(1, 1);
    // Column 1 holds the boxes; it takes all extra width and is at least 34 average characters
    // wide.
    form->setColumnMinimumWidth(1, fontMetrics().averageCharWidth() * 34);
    auto addRow = [&](const QString &caption, QWidget *field, QWidget *beside = nullptr) {
        const int row = form->rowCount();
        // An empty caption adds no label, since the Administrator check box carries its own text.
        if (!caption.isEmpty()) {
            auto *label = new QLabel(caption, this);
            label->setBuddy(field);
            form->addWidget(label, row, 0);
        }
        form->addWidget(field, row, 1);
        // Only the password row fills column 2, with Remove Password.
        if (beside)
            form->addWidget(beside, row, 2);
    };
    auto edit = [&](const char *name, const QString &caption, const QString &field) {
        auto *box = new ui::DbEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        box->bind(source, field);
        addRow(caption, box);
        return box;
    };
    loginName_ = edit("LoginNameEdit", QStringLiteral("Login Name"), field::Login_Name);
    lastName_ = edit("LastNameEdit", QStringLiteral("Last Name"), field::Last_Name);
    firstName_ = edit("FirstNameEdit", QStringLiteral("First Name"), field::First_Name);
    initial_ = edit("InitialEdit", QStringLiteral("Initial"), field::Initial);
    ssNumber_ = edit("SSNumberEdit", QStringLiteral("SS Number"), field::SS_Number);

    birthDate_ = new ui::DbDateEdit(this);
    birthDate_->setObjectName(QStringLiteral("BirthDateEdit"));
    birthDate_->bind(source, field::Birth_DateTime);
    addRow(QStringLiteral("Birth Date"), birthDate_);

    password_ = new PasswordBox(this);
    password_->setObjectName(QStringLiteral("PasswordEdit"));
    password_->bind(source);
    removePassword_ = new QPushButton(QStringLiteral("&Remove Password"), this);
    removePassword_->setObjectName(QStringLiteral("RemovePasswordBtn"));
    removePassword_->setAutoDefault(false);
    // The button starts as the stored password allows; the connection below keeps it in step with
    // the box.
    removePassword_->setEnabled(password_->accountHasPassword());
    connect(password_, &PasswordBox::accountHasPasswordChanged, removePassword_, &QPushButton::setEnabled);
    connect(removePassword_, &QPushButton::clicked, password_, &PasswordBox::removePassword);
    addRow(QStringLiteral("Password"), password_, removePassword_);

    grade_ = new ui::DbLookupCombo(this);
    grade_->setObjectName(QStringLiteral("GradeList"));
    // The list offers the grades table's Grade_Name at width 30 and writes the chosen name into
    // the student's Grade_Name.
    grade_->setLookup(dataModule_.wwGradesTable, field::Grade_Name,
                      {{field::Grade_Name, 30, QStringLiteral("Grade")}});
    grade_->bindField(source, field::Grade_Name);
    addRow(QStringLiteral("Grade"), grade_);

    teacher_ = new ui::DbLookupCombo(this);
    teacher_->setObjectName(QStringLiteral("TeacherList"));
    // Teachers are offered by login name, and that name is what the student's Teacher field
    // receives.
    teacher_->setLookup(dataModule_.wwTchrLookUpTable, field::Login_Name,
                        {{field::Login_Name, 15, QStringLiteral("Login Name")}});
    teacher_->bindField(source, field::Teacher);
    addRow(QStringLiteral("Teacher"), teacher_);
    // Both lists stay disabled until FormActivate reloads them, and hideEvent disables them again.
    grade_->setEnabled(false);
    teacher_->setEnabled(false);

    administrator_ = new ui::DbCheckBox(QStringLiteral("Administrator"), this);
    administrator_->setObjectName(QStringLiteral("AdministratorCheck"));
    administrator_->bind(source, field::Administrator);
    // clicked comes only from the user, so putting the flag back in administratorClicked does not
    // lead here again.
    connect(administrator_, &QCheckBox::clicked, this, &TForm17_EditStudent::administratorClicked);
    addRow(QString(), administrator_);

    import_ = new QPushButton(QStringLiteral("&Import Students..."), this);
    import_->setObjectName(QStringLiteral("ImportStudentsBtn"));
    // Auto-default is off, so Enter in a box does not press Import or Close.
    import_->setAutoDefault(false);
    close_ = new QPushButton(QStringLiteral("&Close"), this);
    close_->setObjectName(QStringLiteral("CloseBtn"));
    close_->setAutoDefault(false);
    connect(import_, &QPushButton::clicked, this, &TForm17_EditStudent::importStudentsClicked);
    connect(close_, &QPushButton::clicked, this, &TForm17_EditStudent::closeClicked);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(import_);
    buttons->addStretch(1);
    buttons->addWidget(close_);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(navigator_, 0, Qt::AlignLeft);
    layout->addSpacing(6);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(buttons);

    QList<QWidget *> order;
    for (Button b : {Button::First, Button::Prior, Button::Next, Button::Last, Button::Insert, Button::Delete,
                     Button::Post})
        order << navigator_->button(b);
    order << loginName_ << lastName_ << firstName_ << initial_ << ssNumber_ << birthDate_ << password_
          << removePassword_ << grade_ << teacher_ << administrator_ << import_ << close_;
    // Chains each widget to the next. Tab goes through the navigator, the text boxes, the password
    // and Remove Password, the two lists, the check box, Import and Close.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The Error from checkLoginName comes out of the post, so the post fails with the login-name
    // message.
    students()->beforePost(this, [this] { checkLoginName(); });
    // Only an insert gets a result table name; later posts keep the one it has.
    students()->afterPost(this, [this](bool inserted) {
        if (inserted)
            nameResultTable();
    });
}

void TForm17_EditStudent::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show made by the program re-centres and reloads, not one from the window system such
    // as restoring from minimized.
    if (!event->spontaneous())
        FormActivate();
}

void TForm17_EditStudent::FormActivate()
{
    // Centres the dialog in the available area of the screen it is on.
    move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen()->availableGeometry()).topLeft());
    grade_->reload();
    teacher_->reload();
    grade_->setEnabled(true);
    teacher_->setEnabled(true);
    loginName_->setFocus();
}

void TForm17_EditStudent::hideEvent(QHideEvent *event)
{
    grade_->setEnabled(false);
    teacher_->setEnabled(false);
    QDialog::hideEvent(event);
}

void TForm17_EditStudent::closeClicked()
{
    try {
        // A closed table has nothing to post.
        if (students()->isOpen())
            students()->post();
    } catch (const Error &e) {
        Messages::error(e.text());
        // On a refused post, the window stays open with what was typed.
        return;
    }
    QDialog::accept();
}

// Escape and the title bar close the window as Close does.
void TForm17_EditStudent::reject()
{
    closeClicked();
}

void TForm17_EditStudent::checkLoginName()
{
    data::Table *t = students();
    const QString name = t->asString(field::Login_Name);
    // The students table is both the source of the name and one of the tables searched;
    // currentStudent keeps the record from matching itself.
    if (loginNameTaken(*t, *dataModule_.wwTeacherTable, name, currentStudent(*t)))
        throw Error(loginNameTakenMessage(name));
}

// A student added here gets the name of a result table as the New Student
// Wizard gives it, so the student's answers are recorded.
void TForm17_EditStudent::nameResultTable()
{
    data::Table *t = students();
    if (!t->asString(field::Result_Fname).isEmpty())
        return;
    // This runs after the insert's post, so Student_Number now holds the number the post gave. A
    // second edit and post writes the name, and the early return above stops it from being named
    // again.
    t->edit();
    t->setString(field::Result_Fname,
                 data::naming::resultFnameFor(t->value(field::Student_Number).toLongLong()));
    t->post();
}

void TForm17_EditStudent::deleteClicked()
{
    // The root directory is where deleteCurrentStudent looks for the student's result table.
    deleteCurrentStudent(*students(), *dataModule_.wwTeacherTable, loggedIn_(), programValues().rootDirectory);
}

void TForm17_EditStudent::administratorClicked(bool on)
{
    data::Table *t = students();
    // Setting the mark needs no check; only clearing it could leave no manager.
    if (on)
        return;
    const QString refusal =
        administratorClearRefusal(*t, *dataModule_.wwTeacherTable, currentStudent(*t).number);
    if (refusal.isEmpty())
        return;
    // The mark is put back before the message, so the box shows it set again.
    t->setFlag(field::Administrator, true);
    Messages::error(refusal);
}

void TForm17_EditStudent::importStudentsClicked()
{
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Import Students"), QString(),
                                                      QStringLiteral("Class rosters (*.csv);;All files (*)"));
    // An empty name means the file dialog was cancelled.
    if (!file.isEmpty())
        importRoster(file);
}

void TForm17_EditStudent::importRoster(const QString &fileName)
{
    data::Table *t = students();
    try {
        // Posts pending edits first; if that post is refused, its Error ends the import before the
        // file is read.
        t->post();
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("The roster %1 cannot be read (%2). Check the file and try again.")
                            .arg(fileName, file.errorString()));
        // The plan is worked out against the stored students, teachers and grades before anything
        // is added.
        const RosterPlan plan = planRoster(
            readRoster(file.readAll()),
            rosterContext(*t, *dataModule_.wwTeacherTable, *dataModule_.wwGradesTable));
        RosterPreview preview(plan, fileName, this);
        // Nothing is added unless the preview is accepted.
        if (preview.exec() != QDialog::Accepted)
            return;
        // A cursor of its own, so the editor's record stays put while the
        // students are added.
        data::Table adding;
        adding.setDatabaseName(t->databaseName());
        adding.setTableName(t->tableName());
        adding.open();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QList<qint64> added;
        try {
            added = addRoster(adding, plan);
        } catch (...) {
            QApplication::restoreOverrideCursor();
            throw;
        }
        QApplication::restoreOverrideCursor();
        // Re-reads the table, so the editor's cursor sees the students added through the other
        // one.
        t->refresh();
        // One student gives the singular sentence; three give "3 students were added from the
        // roster."
        Messages::information(added.size() == 1 ? QStringLiteral("1 student was added from the roster.")
                                                : QStringLiteral("%1 students were added from the roster.")
                                                      .arg(added.size()));
    } catch (const Error &e) {
        Messages::error(e.text());
    }
}

data::Table *TForm17_EditStudent::students() const
{
    // Always the data module's students table; every method here works on it.
    return dataModule_.wwStudentsTable;
}

} // namespace vordana::people
