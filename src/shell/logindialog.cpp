/*
 * Runs the login window for students and teachers. A radio group sets the login type, which
 * decides which lookup list and which account table are in use. The two lists share one grid cell
 * and only one is visible; closing a list's drop-down shows the password row only for an account
 * that has a password. Each show the program asks for recentres the window and rebinds both lists
 * to their tables. logIn matches the table to the shown name, lets checkLogin decide, and then
 * accepts, reports an error or has a first password chosen; done() always clears the typed
 * password.
 */
#include "logindialog.h"

#include "assistant/speakingcharacter.h"
#include "assistant/hatimage.h"
#include "assistant/tour.h"
#include "data/accounts.h"
#include "data/currentstudent.h"
#include "data/fieldnames.h"
#include "loginrules.h"
#include "people/passwords.h"
#include "people/setpassworddialog.h"
#include "starpasswordstyle.h"
#include "tours.h"
#include "ui/dbcontrols.h"
#include "ui/ssnumber.h"
#include "base/error.h"
#include "base/messages.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

namespace vordana::shell {

namespace {

using Column = ui::DbLookupCombo::Column;

// The SS Number column is the only one with ui::lastFourDigitsOnly as a fourth item; teachers get
// a Grade column in its place.
QList<Column> studentColumns()
{
    return {{field::Login_Name, 15, QStringLiteral("Login Name")},
            {field::Last_Name, 15, QStringLiteral("Last Name")},
            {field::First_Name, 15, QStringLiteral("First Name")},
            {field::Initial, 3, QStringLiteral("Initial")},
            {field::SS_Number, 11, QStringLiteral("SS Number"), ui::lastFourDigitsOnly}};
}

QList<Column> teacherColumns()
{
    return {{field::Login_Name, 15, QStringLiteral("Login Name")},
            {field::Last_Name, 15, QStringLiteral("Last Name")},
            {field::First_Name, 15, QStringLiteral("First Name")},
            {field::Initial, 4, QStringLiteral("Initial")},
            {field::Grade_Name, 15, QStringLiteral("Grade")}};
}

} // namespace

LoginDialog::LoginDialog(data::Accounts &accounts, data::CurrentStudent &student, assistant::SpeakingCharacter &speakingCharacter, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      accounts_(accounts), student_(student), speakingCharacter_(speakingCharacter)
{
    setWindowTitle(QStringLiteral(" Vordana - Please Login"));

    nameLabel_ = new QLabel(QStringLiteral("Login Name"), this);
    studentList_ = new ui::DbLookupCombo(this);
    studentList_->setObjectName(QStringLiteral("studentList"));
    teacherList_ = new ui::DbLookupCombo(this);
    teacherList_->setObjectName(QStringLiteral("teacherList"));
    // Both lists get the same minimum width, about 24 average characters of the dialog's font, and
    // the name label's text as their accessible name.
    for (ui::DbLookupCombo *list : {studentList_, teacherList_}) {
        list->setMinimumWidth(fontMetrics().averageCharWidth() * 24);
        nameLabel_->setBuddy(list);
        list->setAccessibleName(nameLabel_->text());
    }

    passwordLabel_ = new QLabel(QStringLiteral("Password"), this);
    passwordLabel_->setObjectName(QStringLiteral("passwordLabel"));
    passwordBox_ = new QLineEdit(this);
    passwordBox_->setObjectName(QStringLiteral("passwordBox"));
    passwordBox_->setEchoMode(QLineEdit::Password);
    // setStyle does not take ownership, so the dialog is the style's parent and destroys it.
    passwordBox_->setStyle(new StarPasswordStyle(this));
    passwordLabel_->setBuddy(passwordBox_);
    // The hidden password row keeps its place, so nothing jumps when it shows.
    for (QWidget *w : {static_cast<QWidget *>(passwordLabel_), static_cast<QWidget *>(passwordBox_)}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
        w->hide();
    }

    loginTypeBox_ = new QGroupBox(QStringLiteral("Login Type"), this);
    loginTypeBox_->setObjectName(QStringLiteral("loginTypeBox"));
    loginTypes_ = new QButtonGroup(this);
    auto *typeLayout = new QVBoxLayout(loginTypeBox_);
    const QStringList typeNames = {QStringLiteral("Student"), QStringLiteral("Teacher")};
    // loginType() converts the checked id straight to LoginType, so these ids, 0 for Student and 1
    // for Teacher, must match its values.
    for (int i = 0; i < typeNames.size(); ++i) {
        auto *button = new QRadioButton(typeNames[i], loginTypeBox_);
        loginTypes_->addButton(button, i);
        typeLayout->addWidget(button);
    }
    loginTypes_->button(int(LoginType::Student))->setChecked(true);

    okButton_ = new QPushButton(QStringLiteral("&OK"), this);
    okButton_->setObjectName(QStringLiteral("okButton"));
    okButton_->setDefault(true);
    cancelButton_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    cancelButton_->setAutoDefault(false);
    hat_ = new assistant::HatImage(this);

    auto *fields = new QGridLayout;
    fields->setVerticalSpacing(4);
    fields->addWidget(nameLabel_, 0, 0);
    // Both lists occupy row 1 of column 0; showListOfLoginType keeps only one visible, so they
    // swap in place.
    fields->addWidget(studentList_, 1, 0);
    fields->addWidget(teacherList_, 1, 0);
    fields->setRowMinimumHeight(2, 8);
    fields->addWidget(passwordLabel_, 3, 0);
    fields->addWidget(passwordBox_, 4, 0);
    fields->setRowStretch(5, 1);
    fields->setColumnMinimumWidth(1, 16);
    // The type box spans rows 0 to 4 of column 2, beside the name and password rows, with column 1
    // as a 16-pixel gap.
    fields->addWidget(loginTypeBox_, 0, 2, 5, 1, Qt::AlignTop);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    buttons->addStretch();
    buttons->addWidget(hat_, 0, Qt::AlignBottom);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 8, 8);
    layout->addLayout(fields);
    layout->addSpacing(10);
    layout->addLayout(buttons);
    // The teacher list is hidden before the size is fixed, while the hidden password row still
    // counts because its size is kept when hidden.
    teacherList_->hide();
    setFixedSize(sizeHint());

    connect(loginTypes_, &QButtonGroup::idClicked, this, &LoginDialog::showListOfLoginType);
    // Each list updates the password row from the record its own table stands on once the
    // drop-down closes.
    connect(studentList_, &ui::DbLookupCombo::closedUp, this, [this] {
        showPasswordRowFor(student_.student());
    });
    connect(teacherList_, &ui::DbLookupCombo::closedUp, this, [this] {
        showPasswordRowFor(accounts_.loginTeacher());
    });
    connect(okButton_, &QPushButton::clicked, this, &LoginDialog::logIn);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(hat_, &assistant::HatImage::clicked, this, &LoginDialog::startTour);
}

LoginType LoginDialog::loginType() const
{
    // The group is exclusive and Student is checked from the start, so the id is always one of the
    // two given in the constructor.
    return LoginType(loginTypes_->checkedId());
}

people::AccountKey LoginDialog::account() const
{
    return loginType() == LoginType::Student ? people::currentStudent(*student_.student())
                                             : people::currentTeacher(*accounts_.loginTeacher());
}

void LoginDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore from minimised; only a show
    // asked for by the program recentres the window and reloads the lists.
    if (!event->spontaneous())
        prepareForLogin();
}

void LoginDialog::done(int result)
{
    // The next user must not find this user's password waiting in the box.
    passwordBox_->clear();
    QDialog::done(result);
}

void LoginDialog::prepareForLogin()
{
    // Centred on the available area of the dialog's screen; with no screen it keeps its place.
    if (QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
    studentList_->setLookup(student_.student(), field::Login_Name, studentColumns());
    teacherList_->setLookup(accounts_.loginTeacher(), field::Login_Name, teacherColumns());
    // The type checked at the last login is kept, so the visible list is set here as well as on
    // each click.
    showListOfLoginType();
}

void LoginDialog::showListOfLoginType()
{
    const bool student = loginType() == LoginType::Student;
    studentList_->setVisible(student);
    teacherList_->setVisible(!student);
}

void LoginDialog::showPasswordRowFor(data::Table *account)
{
    // Only the Password field decides: an empty one hides the label and the box.
    const bool hasPassword = !account->asString(field::Password).isEmpty();
    passwordLabel_->setVisible(hasPassword);
    passwordBox_->setVisible(hasPassword);
}

void LoginDialog::logIn()
{
    ui::DbLookupCombo *list = chosenList();
    data::Table *account = chosenTable();
    const QString name = list->currentText();
    // The list may show an earlier choice while other windows have moved the
    // table since (the student windows move the teacher table): the account
    // checked and logged in is always the one whose name is shown.
    if (!name.isEmpty() && account->asString(field::Login_Name) != name)
        list->chooseMatching(name);
    // Teacher records have no Administrator field.
    const bool teacherOrAdministrator = isTeacherOrAdministrator(
        loginType(), loginType() == LoginType::Student ? account->asString(field::Administrator) : QString());
    switch (checkLogin(name, teacherOrAdministrator, account->asString(field::Password),
                       account->asString(field::Password_Hash), passwordBox_->text())) {
    case LoginCheck::NoName:
        Messages::error(QStringLiteral("You must login. Select Guest if you do not have a login name."));
        break;
    case LoginCheck::WrongPassword:
        Messages::error(QStringLiteral("Incorrect Password! Try again."));
        break;
    case LoginCheck::Accepted:
        accept();
        break;
    // The login is accepted only once the new password has been stored; a cancelled or failed
    // choice leaves the window open.
    case LoginCheck::PasswordToChoose:
        if (choosePassword(*account))
            accept();
        break;
    }
}

bool LoginDialog::choosePassword(data::Table &account)
{
    people::SetPasswordDialog dialog(account.asString(field::Login_Name), this);
    // Cancelling the password dialog leaves the account unchanged and the login window open.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    try {
        people::setPassword(account, dialog.password());
        account.post();
    } catch (const Error &e) {
        // setPassword or post may fail while the table is still being edited, so any state other
        // than Browse is cancelled to drop the half-made change.
        if (account.state() != data::Table::State::Browse)
            account.cancel();
        Messages::error(e.text());
        return false;
    }
    // The next login with the name still chosen asks for the password.
    showPasswordRowFor(&account);
    return true;
}

void LoginDialog::startTour()
{
    // The tour points at the list in use, so it follows the chosen login type.
    assistant::runTour(speakingCharacter_, *this, loginTour(*this, *chosenList(), *loginTypeBox_));
}

// chosenList and chosenTable both follow loginType(), so the list and the table that logIn uses
// always belong to the same type.
ui::DbLookupCombo *LoginDialog::chosenList() const
{
    return loginType() == LoginType::Student ? studentList_ : teacherList_;
}

data::Table *LoginDialog::chosenTable() const
{
    return loginType() == LoginType::Student ? student_.student() : accounts_.loginTeacher();
}

} // namespace vordana::shell
