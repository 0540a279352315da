/*
 * Creates a teacher account through a fixed-size form bound to the teacher table's data source.
 * Each show the program makes centres the window and appends a pending record, and leaving either
 * name box writes a new login name from the record's names. Finish checks the names and the login
 * name and posts; the password box stores its own hash just before that post. Any other close
 * discards a record still being inserted.
 */
#include "newteacherwizard.h"

#include "accounts.h"
#include "boxexit.h"
#include "loginname.h"
#include "formrows.h"
#include "newstudentchecks.h"
#include "passwordbox.h"

#include "base/error.h"
#include "base/messages.h"
#include "data/accounts.h"
#include "data/fieldnames.h"
#include "ui/dbcontrols.h"
#include "ui/formparts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace vordana::people {

NewTeacherWizard::NewTeacherWizard(data::Accounts &accounts, QWidget *parent)
    : QDialog(parent), accounts_(accounts)
{
    setWindowTitle(QStringLiteral("New Teacher"));
    data::DataSource *source = accounts_.teacherSource();

    FormRows rows(*this, source);
    firstNameBox_ = rows.edit("firstNameBox", QStringLiteral("First Name"), field::First_Name);
    initialBox_ = rows.edit("initialBox", QStringLiteral("Initial"), field::Initial);
    lastNameBox_ = rows.edit("lastNameBox", QStringLiteral("Last Name"), field::Last_Name);
    loginNameBox_ = rows.edit("loginNameBox", QStringLiteral("Login Name"), field::Login_Name);
    ssNumberBox_ = rows.edit("ssNumberBox", QStringLiteral("SS_Number"), field::SS_Number);

    // Bound to the same source, this box stores a typed password when the table posts, so finish
    // needs no password step of its own.
    passwordBox_ = new PasswordBox(this);
    passwordBox_->setObjectName(QStringLiteral("passwordBox"));
    passwordBox_->bind(source);
    rows.add(QStringLiteral("Password"), passwordBox_);

    gradeList_ = new ui::DbLookupCombo(this);
    gradeList_->setObjectName(QStringLiteral("gradeList"));
    gradeList_->setLookup(accounts_.grades(), field::Grade_Name,
                          {{field::Grade_Name, 30, QStringLiteral("Grade")}});
    gradeList_->bindField(source, field::Grade_Name);
    rows.add(QStringLiteral("Grade"), gradeList_);

    // Enter in a box does not finish: the name boxes have to be left first.
    finishButton_ = ui::button(this, "finishButton", QStringLiteral("&Finish"));
    cancelButton_ = ui::button(this, "cancelButton", QStringLiteral("&Cancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(finishButton_);
    buttons->addWidget(cancelButton_);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ui::heading(this, QStringLiteral("New Teacher")));
    layout->addWidget(ui::instructions(
        this, QStringLiteral("Please complete the information below for the new teacher, then click Finish.")));
    layout->addSpacing(8);
    layout->addLayout(rows.layout());
    layout->addStretch(1);
    layout->addLayout(buttons);

    ui::tabOrder({firstNameBox_, initialBox_, lastNameBox_, loginNameBox_, ssNumberBox_, passwordBox_, gradeList_,
                  finishButton_, cancelButton_});

    // A login name typed by hand is replaced whenever a name box is left after it.
    whenNameBoxLeft(firstNameBox_, lastNameBox_, [this] { updateLoginName(); });
    connect(finishButton_, &QPushButton::clicked, this, &NewTeacherWizard::finish);
    connect(cancelButton_, &QPushButton::clicked, this, &NewTeacherWizard::cancel);

    // The layout is activated first so sizeHint counts every row; no control here is ever hidden,
    // so the size is fixed once.
    layout->activate();
    setFixedSize(sizeHint());
}

void NewTeacherWizard::finish()
{
    // This window has no speaking character, so the assistant check always passes and only the
    // three names can refuse.
    QString refusal = finishRefusal({false, firstNameBox_->text(), lastNameBox_->text(), loginNameBox_->text()});
    data::Table *t = teachers();
    if (refusal.isEmpty() &&
        loginNameTaken(*accounts_.students(), *t, loginNameBox_->text(), {AccountKey::Kind::Teacher, -1}))
        refusal = loginNameTakenMessage(loginNameBox_->text());
    if (!refusal.isEmpty()) {
        Messages::error(refusal);
        return;
    }
    // Only an Error from this post is caught and shown; returning before accept keeps the window
    // open.
    try {
        t->post();
    } catch (const Error &e) {
        Messages::error(e.text());
        return;
    }
    accept();
}

void NewTeacherWizard::cancel()
{
    reject();
}

void NewTeacherWizard::reject()
{
    // There is no assistant guard here; any close request discards a record still in Insert state.
    data::Table *t = teachers();
    if (t->state() == data::Table::State::Insert)
        t->cancel();
    QDialog::reject();
}

void NewTeacherWizard::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Restoring a minimised window is a spontaneous show and starts no new record.
    if (!event->spontaneous())
        startNewTeacher();
}

void NewTeacherWizard::startNewTeacher()
{
    // Centred before each new record, not only on the first opening.
    ui::centreOnScreen(this);
    teachers()->append();
    gradeList_->reload();
    firstNameBox_->setFocus();
}

void NewTeacherWizard::updateLoginName()
{
    data::Table *t = teachers();
    // Uses the record's fields rather than the box texts.
    t->setString(field::Login_Name,
                 people::MakeLoginName(t->asString(field::First_Name), t->asString(field::Last_Name)));
}

data::Table *NewTeacherWizard::teachers() const
{
    return accounts_.teachers();
}

} // namespace vordana::people
