#include "newstudentwizard.h"

#include "accounts.h"
#include "boxexit.h"
#include "loginname.h"
#include "formrows.h"
#include "newstudentchecks.h"
#include "passwords.h"
#include "tours.h"

#include "assistant/speakingcharacter.h"
#include "assistant/hatimage.h"
#include "assistant/tour.h"
#include "data/accounts.h"
#include "data/fieldnames.h"
#include "data/naming.h"
#include "ui/dbcontrols.h"
#include "ui/formparts.h"
#include "base/messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace vordana::people {

NewStudentWizard::NewStudentWizard(data::Accounts &accounts, assistant::SpeakingCharacter &agentForm,
                                       QWidget *parent)
    : QDialog(parent), accounts_(accounts), agentForm_(agentForm)
{
    setWindowTitle(QStringLiteral("New Student Wizard"));
    data::DataSource *source = accounts_.studentSource();

    heading_ = ui::heading(this, QStringLiteral("New Student"));

    FormRows rows(*this, source);
    firstName_ = rows.edit("FirstNameEdit", QStringLiteral("First Name"), field::First_Name);
    initial_ = rows.edit("InitialEdit", QStringLiteral("Initial"), field::Initial);
    lastName_ = rows.edit("LastNameEdit", QStringLiteral("Last Name"), field::Last_Name);
    loginName_ = rows.edit("LoginNameEdit", QStringLiteral("Login Name"), field::Login_Name);

    // Typed twice and never shown; stored as a hash by Finish.
    const auto passwordBox = [this](const char *name) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setEchoMode(QLineEdit::Password);
        return box;
    };
    password_ = passwordBox("PasswordEdit");
    passwordLabel_ = rows.add(QStringLiteral("Password"), password_);
    passwordAgain_ = passwordBox("PasswordAgainEdit");
    passwordAgainLabel_ = rows.add(QStringLiteral("Password again"), passwordAgain_);

    birthDate_ = new ui::DbDateEdit(this);
    birthDate_->setObjectName(QStringLiteral("BirthDateEdit"));
    birthDate_->bind(source, field::Birth_DateTime);
    rows.add(QStringLiteral("Birth Date"), birthDate_);

    ssNumber_ = rows.edit("SSNumberEdit", QStringLiteral("SS Number"), field::SS_Number);

    grade_ = new ui::DbLookupCombo(this);
    grade_->setObjectName(QStringLiteral("GradeList"));
    grade_->setLookup(accounts_.grades(), field::Grade_Name,
                      {{field::Grade_Name, 30, QStringLiteral("Grade")}});
    grade_->bindField(source, field::Grade_Name);
    rows.add(QStringLiteral("Grade"), grade_);

    teacher_ = new ui::DbLookupCombo(this);
    teacher_->setObjectName(QStringLiteral("TeacherList"));
    teacher_->setLookup(accounts_.loginTeacher(), field::Login_Name,
                        {{field::Last_Name, 30, QStringLiteral("Last Name")},
                         {field::First_Name, 30, QStringLiteral("First Name")}});
    teacher_->bindField(source, field::Teacher);
    teacherLabel_ = rows.add(QStringLiteral("Teacher"), teacher_);
    teacherLabel_->setObjectName(QStringLiteral("TeacherLabel"));

    administrator_ = new ui::DbCheckBox(QStringLiteral("Administrator"), this);
    administrator_->setObjectName(QStringLiteral("AdministratorCheck"));
    administrator_->bind(source, field::Administrator);
    rows.add(QString(), administrator_);

    // Enter in a box does not finish: the name boxes have to be left first.
    finish_ = ui::button(this, "FinishBtn", QStringLiteral("&Finish"));
    cancel_ = ui::button(this, "CancelBtn", QStringLiteral("&Cancel"));
    hat_ = new assistant::HatImage(this);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(finish_, 0, Qt::AlignBottom);
    buttons->addWidget(cancel_, 0, Qt::AlignBottom);
    buttons->addSpacing(12);
    buttons->addWidget(hat_, 0, Qt::AlignBottom);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addWidget(ui::instructions(
        this, QStringLiteral("Please complete the information below, then click Finish to create the new student.")));
    layout->addSpacing(8);
    layout->addLayout(rows.layout());
    layout->addStretch(1);
    layout->addLayout(buttons);

    ui::tabOrder({firstName_, initial_, lastName_, loginName_, password_, passwordAgain_, birthDate_, ssNumber_,
                  grade_, teacher_, administrator_, finish_, cancel_, hat_});

    whenNameBoxLeft(firstName_, lastName_, [this] { updateLoginName(); });
    connect(finish_, &QPushButton::clicked, this, &NewStudentWizard::finish);
    connect(cancel_, &QPushButton::clicked, this, &NewStudentWizard::cancel);
    connect(hat_, &assistant::HatImage::clicked, this, &NewStudentWizard::startTour);

    setTeacherControlsVisible(true);
}

void NewStudentWizard::setTeacherControlsVisible(bool visible)
{
    teacherLabel_->setVisible(visible);
    teacher_->setVisible(visible);
    administrator_->setVisible(visible);
    for (QWidget *w : std::initializer_list<QWidget *>{passwordLabel_, password_, passwordAgainLabel_, passwordAgain_})
        w->setVisible(!visible);
    fitToControls();
}

void NewStudentWizard::fitToControls()
{
    // A fixed size that fits the shown controls, so hidden ones leave no
    // empty band; centred again on the screen.
    layout()->invalidate();
    layout()->activate(); // also renews the sizes the inner grid keeps
    setFixedSize(sizeHint());
    ui::centreOnScreen(this);
}

void NewStudentWizard::finish()
{
    const bool administrator = administrator_->isHidden();
    QString refusal = finishRefusal({assistantBusy(), firstName_->text(), lastName_->text(), loginName_->text()});
    if (refusal.isEmpty() && administrator) {
        refusal = newPasswordRefusal(password_->text(), passwordAgain_->text());
        if (!refusal.isEmpty()) {
            // Typing starts again in the first password box, whatever had the focus.
            Messages::error(refusal);
            password_->selectAll();
            password_->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    data::Table *t = students();
    if (refusal.isEmpty() &&
        loginNameTaken(*t, *accounts_.teachers(), loginName_->text(), {AccountKey::Kind::Student, -1}))
        refusal = loginNameTakenMessage(loginName_->text());
    if (!refusal.isEmpty()) {
        Messages::error(refusal);
        return;
    }
    if (administrator) {
        t->setFlag(field::Administrator, true);
        setPassword(*t, password_->text());
    }
    t->post();
    // The result table is named after the number the table has just given.
    t->edit();
    t->setString(field::Result_Fname,
                 data::naming::resultFnameFor(t->value(field::Student_Number).toLongLong()));
    t->post();
    accept();
}

void NewStudentWizard::cancel()
{
    reject();
}

void NewStudentWizard::reject()
{
    if (assistantBusy()) {
        Messages::error(QStringLiteral("Never interrupt Merlin!"));
        return;
    }
    data::Table *t = students();
    if (t->state() == data::Table::State::Insert)
        t->cancel();
    QDialog::reject();
}

void NewStudentWizard::done(int result)
{
    password_->clear();
    passwordAgain_->clear();
    QDialog::done(result);
}

void NewStudentWizard::startTour()
{
    const assistant::Tour steps = newStudentTour(*heading_, *firstName_, *hat_);
    if (!FirstStartTour)
        assistant::runTour(agentForm_, *this, steps);
    else if (assistant::takeOverTour(agentForm_, *this, steps))
        FirstStartTour = false;
}

void NewStudentWizard::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

void NewStudentWizard::FormActivate()
{
    students()->append();
    grade_->reload();
    teacher_->reload();
    firstName_->setFocus();
    if (FirstStartTour)
        startTour();
}

void NewStudentWizard::updateLoginName()
{
    data::Table *t = students();
    t->setString(field::Login_Name,
                 MakeLoginName(t->asString(field::First_Name), t->asString(field::Last_Name)));
}

data::Table *NewStudentWizard::students() const
{
    return accounts_.students();
}

bool NewStudentWizard::assistantBusy() const
{
    return agentForm_.Busy();
}

} // namespace vordana::people
