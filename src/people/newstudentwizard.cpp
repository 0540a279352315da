/*
 * Creates a student account through a form whose boxes are bound to the student table's data
 * source. Each show the program makes appends a pending record, and leaving either name box writes
 * a new login name from the record's names. Finish checks the names, then an administrator's
 * password, then the login name; it posts the record, edits it once more to store a result table
 * name derived from the number the post gave, and posts again. Every other close runs through
 * reject, which discards a record still being inserted, and done empties both password boxes.
 */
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

NewStudentWizard::NewStudentWizard(data::Accounts &accounts, assistant::SpeakingCharacter &speakingCharacter,
                                       QWidget *parent)
    : QDialog(parent), accounts_(accounts), character_(speakingCharacter)
{
    setWindowTitle(QStringLiteral("New Student Wizard"));
    // Every bound control below writes through this source into the student table, so they all
    // edit the record that startNewStudent appends.
    data::DataSource *source = accounts_.studentSource();

    heading_ = ui::heading(this, QStringLiteral("New Student"));

    FormRows rows(*this, source);
    firstNameBox_ = rows.edit("firstNameBox", QStringLiteral("First Name"), field::First_Name);
    initialBox_ = rows.edit("initialBox", QStringLiteral("Initial"), field::Initial);
    lastNameBox_ = rows.edit("lastNameBox", QStringLiteral("Last Name"), field::Last_Name);
    loginNameBox_ = rows.edit("loginNameBox", QStringLiteral("Login Name"), field::Login_Name);

    // Typed twice and never shown; stored as a hash by Finish.
    const auto passwordBox = [this](const char *name) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setEchoMode(QLineEdit::Password);
        return box;
    };
    passwordBox_ = passwordBox("passwordBox");
    passwordLabel_ = rows.add(QStringLiteral("Password"), passwordBox_);
    passwordAgainBox_ = passwordBox("passwordAgainBox");
    passwordAgainLabel_ = rows.add(QStringLiteral("Password again"), passwordAgainBox_);

    birthDateBox_ = new ui::DbDateEdit(this);
    birthDateBox_->setObjectName(QStringLiteral("birthDateBox"));
    birthDateBox_->bind(source, field::Birth_DateTime);
    rows.add(QStringLiteral("Birth Date"), birthDateBox_);

    ssNumberBox_ = rows.edit("ssNumberBox", QStringLiteral("SS Number"), field::SS_Number);

    gradeList_ = new ui::DbLookupCombo(this);
    gradeList_->setObjectName(QStringLiteral("gradeList"));
    // Keyed and stored by Grade_Name, so the student's field holds the grade's name; one Grade
    // column, 30 wide, is shown.
    gradeList_->setLookup(accounts_.grades(), field::Grade_Name,
                          {{field::Grade_Name, 30, QStringLiteral("Grade")}});
    gradeList_->bindField(source, field::Grade_Name);
    rows.add(QStringLiteral("Grade"), gradeList_);

    teacherList_ = new ui::DbLookupCombo(this);
    teacherList_->setObjectName(QStringLiteral("teacherList"));
    // Keyed on the teacher's Login_Name and written to the student's Teacher field, so a student
    // names its teacher by login name while the list shows last and first names.
    teacherList_->setLookup(accounts_.loginTeacher(), field::Login_Name,
                            {{field::Last_Name, 30, QStringLiteral("Last Name")},
                             {field::First_Name, 30, QStringLiteral("First Name")}});
    teacherList_->bindField(source, field::Teacher);
    teacherLabel_ = rows.add(QStringLiteral("Teacher"), teacherList_);
    teacherLabel_->setObjectName(QStringLiteral("teacherLabel"));

    administratorCheck_ = new ui::DbCheckBox(QStringLiteral("Administrator"), this);
    administratorCheck_->setObjectName(QStringLiteral("administratorCheck"));
    administratorCheck_->bind(source, field::Administrator);
    rows.add(QString(), administratorCheck_);

    // Enter in a box does not finish: the name boxes have to be left first.
    finishButton_ = ui::button(this, "finishButton", QStringLiteral("&Finish"));
    cancelButton_ = ui::button(this, "cancelButton", QStringLiteral("&Cancel"));
    hat_ = new assistant::HatImage(this);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(finishButton_, 0, Qt::AlignBottom);
    buttons->addWidget(cancelButton_, 0, Qt::AlignBottom);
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

    ui::tabOrder({firstNameBox_, initialBox_, lastNameBox_, loginNameBox_, passwordBox_, passwordAgainBox_,
                  birthDateBox_, ssNumberBox_, gradeList_, teacherList_, administratorCheck_, finishButton_,
                  cancelButton_, hat_});

    // Also replaces a login name typed by hand whenever a name box is left after it.
    whenNameBoxLeft(firstNameBox_, lastNameBox_, [this] { updateLoginName(); });
    connect(finishButton_, &QPushButton::clicked, this, &NewStudentWizard::finish);
    connect(cancelButton_, &QPushButton::clicked, this, &NewStudentWizard::cancel);
    connect(hat_, &assistant::HatImage::clicked, this, &NewStudentWizard::startTour);

    setTeacherControlsVisible(true);
}

void NewStudentWizard::setTeacherControlsVisible(bool visible)
{
    teacherLabel_->setVisible(visible);
    teacherList_->setVisible(visible);
    administratorCheck_->setVisible(visible);
    // The password rows show exactly when the teacher controls are hidden, so one flag picks
    // between the two layouts.
    for (QWidget *w :
         std::initializer_list<QWidget *>{passwordLabel_, passwordBox_, passwordAgainLabel_, passwordAgainBox_})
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
    // The hidden check box is what makes this an administrator: after
    // setTeacherControlsVisible(false) this is true, so the password pair is checked and stored
    // and the Administrator field is set on.
    const bool administrator = administratorCheck_->isHidden();
    // The names are checked first; an administrator's password only when they pass, and the login
    // name only after that.
    QString refusal =
        finishRefusal({assistantBusy(), firstNameBox_->text(), lastNameBox_->text(), loginNameBox_->text()});
    if (refusal.isEmpty() && administrator) {
        refusal = newPasswordRefusal(passwordBox_->text(), passwordAgainBox_->text());
        if (!refusal.isEmpty()) {
            // Typing starts again in the first password box, whatever had the focus.
            Messages::error(refusal);
            passwordBox_->selectAll();
            passwordBox_->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    data::Table *t = students();
    // The typed login name is checked against both the student table and the teacher table.
    if (refusal.isEmpty() &&
        loginNameTaken(*t, *accounts_.teachers(), loginNameBox_->text(), {AccountKey::Kind::Student, -1}))
        refusal = loginNameTakenMessage(loginNameBox_->text());
    if (!refusal.isEmpty()) {
        Messages::error(refusal);
        return;
    }
    // Set on the pending record before the first post, so the flag and the password hash go out
    // with it.
    if (administrator) {
        t->setFlag(field::Administrator, true);
        setPassword(*t, passwordBox_->text());
    }
    // Student_Number is read only after this post, which is where the table gives it.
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
    // QDialog sends Escape and the title bar's close to this override too, so this guard covers
    // them.
    if (assistantBusy()) {
        Messages::error(QStringLiteral("Never interrupt Merlin!"));
        return;
    }
    data::Table *t = students();
    // Only a record still in Insert state is cancelled; a table in any other state is left as it
    // is.
    if (t->state() == data::Table::State::Insert)
        t->cancel();
    QDialog::reject();
}

void NewStudentWizard::done(int result)
{
    // These boxes are unbound, so cancelling the record never empties them; this is the only place
    // they are cleared.
    passwordBox_->clear();
    passwordAgainBox_->clear();
    QDialog::done(result);
}

void NewStudentWizard::startTour()
{
    // On a first start the tour must take over the character; firstStartTour_ is cleared only when
    // that succeeds, so a failed takeover is tried again at the next opening. Otherwise the tour
    // just runs.
    const assistant::Tour steps = newStudentTour(*heading_, *firstNameBox_, *hat_);
    if (!firstStartTour_)
        assistant::runTour(character_, *this, steps);
    else if (assistant::takeOverTour(character_, *this, steps))
        firstStartTour_ = false;
}

void NewStudentWizard::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, as when a minimised window is restored; only
    // the program's own show starts a record, so restoring does not append a second one.
    if (!event->spontaneous())
        startNewStudent();
}

void NewStudentWizard::startNewStudent()
{
    // The appended record is in Insert state, which is what reject looks for before discarding it.
    students()->append();
    gradeList_->reload();
    teacherList_->reload();
    firstNameBox_->setFocus();
    if (firstStartTour_)
        startTour();
}

void NewStudentWizard::updateLoginName()
{
    data::Table *t = students();
    // Reads the names from the record's fields, not the box texts, and writes the result into the
    // bound Login_Name field.
    t->setString(field::Login_Name,
                 MakeLoginName(t->asString(field::First_Name), t->asString(field::Last_Name)));
}

data::Table *NewStudentWizard::students() const
{
    return accounts_.students();
}

bool NewStudentWizard::assistantBusy() const
{
    return character_.Busy();
}

} // namespace vordana::people
