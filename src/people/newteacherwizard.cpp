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
    firstName_ = rows.edit("FirstNameEdit", QStringLiteral("First Name"), field::First_Name);
    initial_ = rows.edit("InitialEdit", QStringLiteral("Initial"), field::Initial);
    lastName_ = rows.edit("LastNameEdit", QStringLiteral("Last Name"), field::Last_Name);
    loginName_ = rows.edit("LoginNameEdit", QStringLiteral("Login Name"), field::Login_Name);
    ssNumber_ = rows.edit("SSNumberEdit", QStringLiteral("SS_Number"), field::SS_Number);

    password_ = new PasswordBox(this);
    password_->setObjectName(QStringLiteral("PasswordEdit"));
    password_->bind(source);
    rows.add(QStringLiteral("Password"), password_);

    grade_ = new ui::DbLookupCombo(this);
    grade_->setObjectName(QStringLiteral("GradeList"));
    grade_->setLookup(accounts_.grades(), field::Grade_Name,
                      {{field::Grade_Name, 30, QStringLiteral("Grade")}});
    grade_->bindField(source, field::Grade_Name);
    rows.add(QStringLiteral("Grade"), grade_);

    // Enter in a box does not finish: the name boxes have to be left first.
    finish_ = ui::button(this, "FinishBtn", QStringLiteral("&Finish"));
    cancel_ = ui::button(this, "CancelBtn", QStringLiteral("&Cancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(finish_);
    buttons->addWidget(cancel_);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ui::heading(this, QStringLiteral("New Teacher")));
    layout->addWidget(ui::instructions(
        this, QStringLiteral("Please complete the information below for the new teacher, then click Finish.")));
    layout->addSpacing(8);
    layout->addLayout(rows.layout());
    layout->addStretch(1);
    layout->addLayout(buttons);

    ui::tabOrder({firstName_, initial_, lastName_, loginName_, ssNumber_, password_, grade_, finish_, cancel_});

    whenNameBoxLeft(firstName_, lastName_, [this] { MakeLoginName(); });
    connect(finish_, &QPushButton::clicked, this, &NewTeacherWizard::finish);
    connect(cancel_, &QPushButton::clicked, this, &NewTeacherWizard::cancel);

    layout->activate();
    setFixedSize(sizeHint());
}

void NewTeacherWizard::finish()
{
    QString refusal = finishRefusal({false, firstName_->text(), lastName_->text(), loginName_->text()});
    data::Table *t = teachers();
    if (refusal.isEmpty() &&
        loginNameTaken(*accounts_.students(), *t, loginName_->text(), {AccountKey::Kind::Teacher, -1}))
        refusal = loginNameTakenMessage(loginName_->text());
    if (!refusal.isEmpty()) {
        Messages::error(refusal);
        return;
    }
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
    data::Table *t = teachers();
    if (t->state() == data::Table::State::Insert)
        t->cancel();
    QDialog::reject();
}

void NewTeacherWizard::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

void NewTeacherWizard::FormActivate()
{
    ui::centreOnScreen(this);
    teachers()->append();
    grade_->reload();
    firstName_->setFocus();
}

void NewTeacherWizard::MakeLoginName()
{
    data::Table *t = teachers();
    t->setString(field::Login_Name,
                 people::MakeLoginName(t->asString(field::First_Name), t->asString(field::Last_Name)));
}

data::Table *NewTeacherWizard::teachers() const
{
    return accounts_.teachers();
}

} // namespace vordana::people
