/*
 * Builds the teacher editor dialog. It holds a navigator and a grid of boxes bound to the teachers
 * data source, a grade lookup, a password row and a Close button. Leaving the first- or last-name
 * box commits it and runs EditFirst_NameExit, which writes a login name formed from both names
 * into the record. The teachers table's beforePost hook then runs checkLoginName, whose Error
 * makes a post fail when any other account already uses that name. Close, Escape and the title bar
 * all post before closing, and Delete goes through deleteCurrentTeacher.
 */
#include "editteacher.h"

#include "accountremoval.h"
#include "boxexit.h"
#include "loginname.h"
#include "passwordbox.h"

#include "base/error.h"
#include "base/messages.h"
#include "data/datamodule.h"
#include "data/fieldnames.h"
#include "ui/dbcontrols.h"
#include "ui/dbnavigator.h"

#include <QAbstractButton>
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
} // namespace

TForm33_EditTeacher::TForm33_EditTeacher(data::TDataModule1 &dataModule, std::function<AccountKey()> loggedIn,
                                         QWidget *parent)
    : QDialog(parent, Qt::Tool), dataModule_(dataModule), loggedIn_(std::move(loggedIn))
{
    setWindowTitle(QStringLiteral("Edit Teacher"));
    data::DataSource *source = dataModule_.wwTeacherDataSource;

    navigator_ = new ui::DbNavigator(this);
    navigator_->setObjectName(QStringLiteral("Navigator"));
    navigator_->setSource(source);
    // Only these seven buttons are shown, in the order that also starts the tab order.
    navigator_->setButtons({Button::First, Button::Prior, Button::Next, Button::Last, Button::Insert,
                            Button::Delete, Button::Post});
    navigator_->setHints({{Button::First, QStringLiteral("Move to first record")},
                          {Button::Prior, QStringLiteral("Move to prior record")},
                          {Button::Next, QStringLiteral("Move to next record")},
                          {Button::Last, QStringLiteral("Move to last record")},
                          {Button::Insert, QStringLiteral("Insert new record")},
                          {Button::Delete, QStringLiteral("Delete current record")},
                          {Button::Post, QStringLiteral("Post changes of current record")}});
    // Delete refuses the logged-in account and the last manager and asks before removing; its true
    // or false result is not used here.
    navigator_->setAction(Button::Delete, [this] {
        deleteCurrentTeacher(*teachers(), *dataModule_.wwStudentsTable, loggedIn_());
    });

    auto *form = new QGridLayout;
    form->setColumnStretch(1, 1);
    // Column 1 takes all extra width and is at least 34 average characters wide.
    form->setColumnMinimumWidth(1, fontMetrics().averageCharWidth() * 34);
    auto addRow = [&](const QString &caption, QWidget *field, QWidget *beside = nullptr) {
        const int row = form->rowCount();
        auto *label = new QLabel(caption, this);
        label->setBuddy(field);
        form->addWidget(label, row, 0);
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
    salutation_ = edit("SalEdit", QStringLiteral("Sal"), field::Surname);
    firstName_ = edit("FirstNameEdit", QStringLiteral("First Name"), field::First_Name);
    lastName_ = edit("LastNameEdit", QStringLiteral("Last Name"), field::Last_Name);
    initial_ = edit("InitialEdit", QStringLiteral("Initial"), field::Initial);
    ssNumber_ = edit("SSNumberEdit", QStringLiteral("SS Number"), field::SS_Number);

    // Bound to the teacher's grade, so the list shows it and a choice is
    // kept.
    grade_ = new ui::DbLookupCombo(this);
    grade_->setObjectName(QStringLiteral("GradeList"));
    grade_->setLookup(dataModule_.wwGradesTable, field::Grade_Name,
                      {{field::Grade_Name, 30, QStringLiteral("Grade Name")}});
    grade_->bindField(source, field::Grade_Name);
    addRow(QStringLiteral("Grade Name"), grade_);

    password_ = new PasswordBox(this);
    password_->setObjectName(QStringLiteral("PasswordEdit"));
    password_->bind(source);
    removePassword_ = new QPushButton(QStringLiteral("&Remove Password"), this);
    removePassword_->setObjectName(QStringLiteral("RemovePasswordBtn"));
    removePassword_->setAutoDefault(false);
    // The button starts as the stored password allows; the connection below keeps it in step.
    removePassword_->setEnabled(password_->accountHasPassword());
    connect(password_, &PasswordBox::accountHasPasswordChanged, removePassword_, &QPushButton::setEnabled);
    connect(removePassword_, &QPushButton::clicked, password_, &PasswordBox::removePassword);
    addRow(QStringLiteral("Password"), password_, removePassword_);

    // Placed last, below the name boxes it is formed from.
    loginName_ = edit("LoginNameEdit", QStringLiteral("Login Name"), field::Login_Name);

    close_ = new QPushButton(QStringLiteral("&Close"), this);
    close_->setObjectName(QStringLiteral("CloseBtn"));
    // Auto-default is off, so Enter in a box does not press Close.
    close_->setAutoDefault(false);
    connect(close_, &QPushButton::clicked, this, &TForm33_EditTeacher::closeClicked);
    auto *buttons = new QHBoxLayout;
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
    order << salutation_ << firstName_ << lastName_ << initial_ << ssNumber_ << grade_ << password_
          << removePassword_ << loginName_ << close_;
    // Tab goes through the navigator, then Sal, the names, Initial, SS Number, grade, password,
    // Remove Password, login name and Close.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    for (ui::DbEdit *name : {firstName_, lastName_})
        whenLeft(name, [this, name] {
            // Commits the typed name, so the record holds it together with the login name formed
            // from it.
            name->commit();
            EditFirst_NameExit();
        });
    // The Error from checkLoginName comes out of the post, so Close shows it and the window stays
    // open.
    teachers()->beforePost(this, [this] { checkLoginName(); });
}

void TForm33_EditTeacher::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, such as restoring from minimized; only a
    // show made by the program re-centres and reloads.
    if (event->spontaneous())
        return;
    move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen()->availableGeometry()).topLeft());
    grade_->reload();
    salutation_->setFocus();
}

// Runs on every exit from a name box, even when nothing was typed: the
// record is then in edit mode and is posted by the next move, post or close.
void TForm33_EditTeacher::EditFirst_NameExit()
{
    data::Table *t = teachers();
    // An empty table in Browse has no record to edit; a record being inserted into an empty table
    // still gets its login name.
    if (!t->isOpen() || (t->state() == data::Table::State::Browse && t->isEmpty()))
        return;
    t->edit();
    // Overwrites any login name typed earlier, each time a name box is left.
    t->setString(field::Login_Name, MakeLoginName(firstName_->text(), lastName_->text()));
}

void TForm33_EditTeacher::closeClicked()
{
    try {
        // A closed table has nothing to post.
        if (teachers()->isOpen())
            teachers()->post();
    } catch (const Error &e) {
        Messages::error(e.text());
        // On a refused post, the window stays open with what was typed.
        return;
    }
    QDialog::accept();
}

// Escape and the title bar close the window as Close does.
void TForm33_EditTeacher::reject()
{
    closeClicked();
}

void TForm33_EditTeacher::checkLoginName()
{
    data::Table *t = teachers();
    const QString name = t->asString(field::Login_Name);
    // Students first and teachers second, as loginNameTaken expects; currentTeacher keeps the
    // record from matching itself.
    if (loginNameTaken(*dataModule_.wwStudentsTable, *t, name, currentTeacher(*t)))
        throw Error(loginNameTakenMessage(name));
}

data::Table *TForm33_EditTeacher::teachers() const
{
    // Always the data module's teachers table; every method here works on it.
    return dataModule_.wwTeacherTable;
}

} // namespace vordana::people
