// The login window, offscreen, over a temporary installation's tables.
#include "assistant/speakingcharacter.h"
#include "data/sharedtables.h"
#include "data/table.h"
#include "people/passwords.h"
#include "people/setpassworddialog.h"
#include "shell/loginrules.h"
#include "shell/logindialog.h"
#include "support/recordingagent.h"
#include "support/scriptedmessages.h"
#include "support/testsupport.h"
#include "support/qstringprinter.h"
#include "ui/dbcontrols.h"
#include "ui/ssnumber.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vordana;
using vordana::shell::LoginType;
using vordana::shell::LoginDialog;

namespace {

// One row to seed into a table. An empty password leaves Password and Password_Hash unset, and
// administrator writes "T" into Administrator.
struct Account {
    QString login;
    QString password; // empty: none
    QString ssNumber = {};
    bool administrator = false;
};

class LoginTest : public ::testing::Test {
protected:
    // Only the empty tables are made here. The shared tables open on the first show(), so accounts
    // added before then are read.
    LoginTest() { test::makeInstallationTables(dir.path()); }

    void addStudents(const QList<Account> &accounts) { add(QStringLiteral("Students.DB"), accounts); }
    void addTeachers(const QList<Account> &accounts) { add(QStringLiteral("TEACHER.DB"), accounts); }

    // Opens the shared tables and shows the window, as the program does.
    LoginDialog &show()
    {
        // The shared tables, agent, character and window are built once per test. Later calls
        // reopen the same window, which is how tests check what a second login keeps from the
        // first.
        if (!window) {
            dm = test::makeSharedTables();
            test::openSharedTables(*dm);
            auto owned = std::make_unique<test::RecordingAgent>();
            agent = owned.get();
            // The character takes the recording agent. agent keeps a raw pointer for reading its
            // calls, valid while speakingCharacter lives.
            speakingCharacter = std::make_unique<assistant::SpeakingCharacter>(std::move(owned));
            window = std::make_unique<LoginDialog>(dm->accounts, dm->student, *speakingCharacter);
        }
        window->open();
        // Making it the active window lets key clicks and focus reach its controls offscreen.
        QApplication::setActiveWindow(window.get());
        return *window;
    }

    template <typename T> T *control(const char *name) const
    {
        T *found = window->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    ui::DbLookupCombo *studentList() const { return control<ui::DbLookupCombo>("studentList"); }
    ui::DbLookupCombo *teacherList() const { return control<ui::DbLookupCombo>("teacherList"); }
    QLineEdit *passwordEdit() const { return control<QLineEdit>("passwordBox"); }
    QGroupBox *loginTypeBox() const { return control<QGroupBox>("loginTypeBox"); }
    QLabel *hat() const { return control<QLabel>("tourHat"); }
    QPushButton *okButton() const { return control<QPushButton>("okButton"); }
    QPushButton *cancelButton() const { return control<QPushButton>("cancelButton"); }
    bool passwordShown() const
    {
        // Both the label and the box must be visible, so a state where only one of them follows
        // the account fails.
        return control<QLabel>("passwordLabel")->isVisible() && passwordEdit()->isVisible();
    }

    void chooseLoginType(LoginType type)
    {
        const auto buttons = loginTypeBox()->findChildren<QRadioButton *>();
        // Indexes the radio buttons by the enum's integer value, which relies on findChildren
        // returning them in LoginType order.
        QTest::mouseClick(buttons[int(type)], Qt::LeftButton);
    }

    // Types a name into the list as a user does and presses Enter.
    void typeName(ui::DbLookupCombo *list, const QString &name)
    {
        list->setFocus();
        // Keys go to whatever widget holds focus after setFocus, not to the combo object itself.
        QTest::keyClicks(QApplication::focusWidget(), name);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // Opens the list and clicks the entry with the name.
    void clickName(ui::DbLookupCombo *list, const QString &name)
    {
        list->showPopup();
        QTableView *view = list->listView();
        // Finds the one cell in column 0 whose display text equals the name exactly, case
        // included. Its centre is clicked, and the click must close the list.
        const QModelIndexList hits = view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, name, 1,
                                                          Qt::MatchFixedString | Qt::MatchCaseSensitive);
        ASSERT_EQ(hits.size(), 1) << name.toStdString();
        const QPoint at = view->visualRect(hits[0]).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        ASSERT_FALSE(view->isVisible());
    }
    void typePassword(const QString &password)
    {
        passwordEdit()->clear();
        QTest::keyClicks(passwordEdit(), password);
    }
    void clickOK() { QTest::mouseClick(okButton(), Qt::LeftButton); }
    // Runs the command; each password dialog it opens is handed to answer,
    // which must close it. How many opened.
    int passwordDialogsDuring(const std::function<void()> &command,
                              const std::function<void(people::SetPasswordDialog *)> &answer)
    {
        int opened = 0;
        // A command such as OK runs the dialog's own event loop and does not return until the
        // dialog closes. The timer checks every 10 ms for a visible modal password dialog.
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *d = qobject_cast<people::SetPasswordDialog *>(QApplication::activeModalWidget());
            if (!d || !d->isVisible())
                return;
            ++opened;
            // Stopping the timer while answer runs keeps the same dialog from being counted twice
            // if answer spins the event loop. Restarting it catches a later dialog from the same
            // command.
            poll.stop();
            if (answer)
                answer(d);
            else
                d->reject();
            poll.start();
        });
        poll.start();
        command();
        return opened;
    }
    // Both conditions are needed, since a rejected dialog is hidden too.
    bool accepted() const { return !window->isVisible() && window->result() == QDialog::Accepted; }
    // Reads the current row of the shared tables, which is what a login leaves behind.
    QString currentStudent() const { return dm->student.student()->asString(QStringLiteral("Login_Name")); }
    QString currentTeacher() const { return dm->accounts.loginTeacher()->asString(QStringLiteral("Login_Name")); }

    test::TempDir dir;
    test::ScriptedMessages messages;
    std::unique_ptr<data::SharedTables> dm;
    test::RecordingAgent *agent = nullptr;
    std::unique_ptr<assistant::SpeakingCharacter> speakingCharacter;
    std::unique_ptr<LoginDialog> window;

private:
    void add(const QString &file, const QList<Account> &accounts)
    {
        // A table of its own over the file, apart from the shared tables. The last name is always
        // the login followed by "son".
        data::Table t;
        t.setTableName(dir.file(file));
        t.open();
        for (const Account &a : accounts) {
            t.append();
            t.setString(QStringLiteral("Login_Name"), a.login);
            t.setString(QStringLiteral("Last_Name"), a.login + QStringLiteral("son"));
            t.setString(QStringLiteral("SS_Number"), a.ssNumber);
            if (a.administrator)
                t.setString(QStringLiteral("Administrator"), QStringLiteral("T"));
            if (!a.password.isEmpty()) {
                // A set password is stored as the marker in Password with the hash alongside.
                t.setString(QStringLiteral("Password"), people::passwordSetMarker);
                t.setString(QStringLiteral("Password_Hash"), people::hashPassword(a.password));
            }
            t.post();
        }
    }
};

const QString mustLogin = QStringLiteral("You must login. Select Guest if you do not have a login name.");
const QString wrongPassword = QStringLiteral("Incorrect Password! Try again.");

TEST_F(LoginTest, WindowStartsAsStudentLoginWithTheStudentList)
{
    addStudents({{QStringLiteral("amy"), {}}});
    LoginDialog &w = show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral(" Vordana - Please Login"));
    EXPECT_EQ(w.loginType(), LoginType::Student);
    EXPECT_TRUE(studentList()->isVisible());
    EXPECT_FALSE(teacherList()->isVisible());
    EXPECT_FALSE(passwordShown());
    EXPECT_EQ(passwordEdit()->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(okButton()->isDefault());
    EXPECT_EQ(hat()->cursor().shape(), Qt::WhatsThisCursor);
    EXPECT_EQ(w.minimumSize(), w.maximumSize()) << "fixed size";
    EXPECT_EQ(studentList()->currentText(), QString());
}

TEST_F(LoginTest, OkWithoutANameAsksForOneAndStaysOpen)
{
    addStudents({{QStringLiteral("amy"), {}}});
    addTeachers({{QStringLiteral("smith"), {}}});
    // Both login types are tried on the same window, which show() reopens for the second round.
    for (LoginType type : {LoginType::Student, LoginType::Teacher}) {
        show();
        chooseLoginType(type);
        messages.clear();
        clickOK();
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.shown()[0].text, mustLogin);
        EXPECT_EQ(messages.shown()[0].icon, Messages::Icon::Error);
        EXPECT_TRUE(window->isVisible());
    }
}

TEST_F(LoginTest, EmptyTablesLeaveOnlyCancelAsAWayOut)
{
    LoginDialog &w = show();
    // With no rows, the list takes only names it holds, so typed letters leave it empty.
    EXPECT_EQ(studentList()->count(), 0);
    studentList()->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("amy"));
    EXPECT_EQ(studentList()->currentText(), QString()) << "only names from the list";
    clickOK();
    EXPECT_EQ(messages.texts(), QStringList{mustLogin});
    QTest::mouseClick(cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
}

TEST_F(LoginTest, PasswordIgnoresLetterCaseButNotBlanks)
{
    addStudents({{QStringLiteral("amy"), QStringLiteral("Maple")}});
    const struct {
        const char *typed;
        bool accepted;
    } cases[] = {{"MAPLE", true}, {"maple", true}, {"Maple", true}, {"Maple ", false}, {" Maple", false},
                 {"", false},     {"Mapl", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        show();
        clickName(studentList(), QStringLiteral("amy"));
        // amy has a password, so choosing her must bring up the box before anything is typed.
        ASSERT_TRUE(passwordShown());
        typePassword(QString::fromLatin1(c.typed));
        messages.clear();
        clickOK();
        if (c.accepted) {
            EXPECT_TRUE(accepted());
            EXPECT_TRUE(messages.texts().isEmpty());
        } else {
            EXPECT_EQ(messages.texts(), QStringList{wrongPassword});
            EXPECT_TRUE(window->isVisible()) << "everything stays as it was";
            EXPECT_EQ(studentList()->currentText(), QStringLiteral("amy"));
            EXPECT_EQ(passwordEdit()->text(), QString::fromLatin1(c.typed));
            EXPECT_TRUE(passwordShown());
            // Closes the window so the next case's show() reopens it.
            window->reject();
        }
    }
}

TEST_F(LoginTest, StudentsWithoutPasswordLogInAtOnce)
{
    addStudents({{QStringLiteral("amy"), {}}, {QStringLiteral("bob"), {}}});
    show();
    clickName(studentList(), QStringLiteral("bob"));
    EXPECT_FALSE(passwordShown());
    // A student with no password gets no set-password dialog at all.
    EXPECT_EQ(passwordDialogsDuring([this] { clickOK(); }, {}), 0);
    EXPECT_TRUE(accepted());
    EXPECT_EQ(currentStudent(), QStringLiteral("bob"));
    EXPECT_TRUE(messages.texts().isEmpty());
}

// A teacher or an administrator without a password chooses one, typed
// twice, before going on; cancelling leaves the login window as it was.
TEST_F(LoginTest, TeachersAndAdministratorsWithoutAPasswordChooseOneFirst)
{
    // boss is a student marked as an administrator with no password; smith is a teacher with none.
    addStudents({{QStringLiteral("boss"), {}, {}, true}});
    addTeachers({{QStringLiteral("smith"), {}}});
    const struct {
        LoginType type;
        const char *login;
        const char *file;
    } cases[] = {{LoginType::Student, "boss", "Students.DB"}, {LoginType::Teacher, "smith", "TEACHER.DB"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.login);
        const QString name = QString::fromLatin1(c.login);
        show();
        chooseLoginType(c.type);
        clickName(c.type == LoginType::Student ? studentList() : teacherList(), name);
        EXPECT_FALSE(passwordShown());

        messages.clear();
        QString prompt;
        EXPECT_EQ(passwordDialogsDuring([this] { clickOK(); },
                                        [&](people::SetPasswordDialog *d) {
                                            // The prompt must name the account; Escape then
                                            // cancels the dialog.
                                            prompt = d->findChild<QLabel *>("prompt")->text();
                                            QTest::keyClick(d, Qt::Key_Escape);
                                        }),
                  1);
        EXPECT_TRUE(prompt.contains(name)) << prompt.toStdString();
        EXPECT_TRUE(window->isVisible()) << "not logged in";
        EXPECT_TRUE(messages.texts().isEmpty());

        EXPECT_EQ(passwordDialogsDuring([this] { clickOK(); },
                                        [](people::SetPasswordDialog *d) {
                                            auto *password = d->findChild<QLineEdit *>("passwordBox");
                                            auto *again = d->findChild<QLineEdit *>("passwordAgainBox");
                                            EXPECT_EQ(password->echoMode(), QLineEdit::Password);
                                            EXPECT_EQ(again->echoMode(), QLineEdit::Password);
                                            // OK with both boxes empty gives the first message.
                                            // Birch and Beech differ and give the second, and the
                                            // dialog stays open. BIRCH in the second box then
                                            // matches Birch despite case, and Return accepts.
                                            auto *ok = d->findChild<QPushButton *>("okButton");
                                            ok->click();
                                            QTest::keyClicks(password, "Birch");
                                            QTest::keyClicks(again, "Beech");
                                            ok->click();
                                            EXPECT_TRUE(d->isVisible());
                                            again->clear();
                                            QTest::keyClicks(again, "BIRCH");
                                            QTest::keyClick(again, Qt::Key_Return);
                                        }),
                  1);
        EXPECT_EQ(messages.texts(), (QStringList{"Password must be completed!",
                                                 "The two passwords are not the same! Type the same password twice."}));
        EXPECT_TRUE(accepted());
        data::Table stored;
        stored.setTableName(dir.file(QString::fromLatin1(c.file)));
        stored.open();
        ASSERT_TRUE(stored.locate({QStringLiteral("Login_Name")}, {name}));
        EXPECT_EQ(stored.asString(QStringLiteral("Password")), people::passwordSetMarker);
        // The hash matches lower-case birch although Birch and BIRCH were typed, as case is
        // ignored.
        EXPECT_TRUE(people::passwordMatches(QStringLiteral("birch"), stored.asString(QStringLiteral("Password_Hash"))));

        // From now on the password is asked like any other.
        show();
        // The same account is chosen again from the last login, and now that it has a password,
        // the box shows.
        EXPECT_TRUE(passwordShown());
        typePassword(QStringLiteral("Birch"));
        EXPECT_EQ(passwordDialogsDuring([this] { clickOK(); }, {}), 0);
        EXPECT_TRUE(accepted());
    }
}

TEST_F(LoginTest, PasswordBoxFollowsTheChosenAccountAndKeepsItsText)
{
    addStudents({{QStringLiteral("amy"), QStringLiteral("Maple")}, {QStringLiteral("bob"), {}}});
    addTeachers({{QStringLiteral("smith"), {}}});
    show();
    clickName(studentList(), QStringLiteral("amy"));
    EXPECT_TRUE(passwordShown());
    typePassword(QStringLiteral("oak"));
    // The echo shows one star per character typed.
    EXPECT_EQ(passwordEdit()->displayText(), QStringLiteral("***"));

    // The other login type keeps the box until a teacher is chosen.
    chooseLoginType(LoginType::Teacher);
    EXPECT_TRUE(teacherList()->isVisible());
    EXPECT_FALSE(studentList()->isVisible());
    EXPECT_TRUE(passwordShown());
    // smith has no password, so choosing him hides the box, but its text stays.
    clickName(teacherList(), QStringLiteral("smith"));
    EXPECT_FALSE(passwordShown());
    EXPECT_EQ(passwordEdit()->text(), QStringLiteral("oak"));

    chooseLoginType(LoginType::Student);
    EXPECT_FALSE(passwordShown()) << "a click on the type changes only the list";
    clickName(studentList(), QStringLiteral("bob"));
    EXPECT_FALSE(passwordShown());
    EXPECT_EQ(passwordEdit()->text(), QStringLiteral("oak"));
    clickOK();
    EXPECT_TRUE(accepted()) << "the hidden box is ignored";
    EXPECT_EQ(currentStudent(), QStringLiteral("bob"));
}

TEST_F(LoginTest, PasswordBoxShowsAStarForEveryCharacterWhateverTheFont)
{
    addStudents({{QStringLiteral("amy"), QStringLiteral("Maple")}});
    show();
    clickName(studentList(), QStringLiteral("amy"));
    // A font with the round bullet, which the platform styles prefer.
    QFont withBullet(QStringLiteral("DejaVu Sans"));
    passwordEdit()->setFont(withBullet);
    typePassword(QStringLiteral("Maple"));
    // The style hint itself is checked, so the star comes from the style and not from a glyph the
    // font lacks.
    EXPECT_EQ(passwordEdit()->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, passwordEdit()),
              '*');
    EXPECT_EQ(passwordEdit()->displayText(), QStringLiteral("*****"));
    EXPECT_EQ(passwordEdit()->text(), QStringLiteral("Maple"));
}

TEST_F(LoginTest, AltOLogsInAndAltCCancels)
{
    addStudents({{QStringLiteral("amy"), {}}});
    LoginDialog &w = show();
    EXPECT_EQ(okButton()->text(), QStringLiteral("&OK"));
    EXPECT_EQ(cancelButton()->text(), QStringLiteral("&Cancel"));
    clickName(studentList(), QStringLiteral("amy"));
    QSignalSpy ok(okButton(), &QPushButton::clicked);
    // Alt+O is sent to the list, so the mnemonic must carry it to the button. The spy waits in
    // case the click arrives later in the event loop.
    QTest::keyClick(studentList(), Qt::Key_O, Qt::AltModifier);
    ASSERT_TRUE(ok.count() == 1 || ok.wait());
    EXPECT_TRUE(accepted());

    show();
    QSignalSpy cancel(cancelButton(), &QPushButton::clicked);
    QTest::keyClick(studentList(), Qt::Key_C, Qt::AltModifier);
    ASSERT_TRUE(cancel.count() == 1 || cancel.wait());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
}

TEST_F(LoginTest, TypingDropsTheListAndCompletesTheFirstMatchingName)
{
    // Mixed case, and not in login-name order. Typing al completes to Albert, the first name
    // beginning al in any case, ahead of alice.
    addStudents({{QStringLiteral("Bob"), {}}, {QStringLiteral("alice"), QStringLiteral("pw")},
                 {QStringLiteral("Albert"), {}}});
    show();
    ui::DbLookupCombo *list = studentList();
    list->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("al"));
    EXPECT_TRUE(list->listView()->isVisible());
    EXPECT_EQ(list->currentText(), QStringLiteral("Albert")) << "first in login-name order, any case";
    // The completed tail is selected, so the next letter typed replaces it.
    EXPECT_EQ(list->lineEdit()->selectedText(), QStringLiteral("bert"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
    // No name begins alx, so the x is dropped and Albert stays. The i that follows extends al to
    // ali, which matches alice.
    EXPECT_EQ(list->currentText(), QStringLiteral("Albert")) << "no name begins so";
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("i"));
    EXPECT_EQ(list->currentText(), QStringLiteral("alice"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(list->listView()->isVisible());
    EXPECT_EQ(currentStudent(), QStringLiteral("alice"));
    EXPECT_TRUE(passwordShown());
}

TEST_F(LoginTest, ClosingTheListAnyWayAfterTypingChoosesTheCompletedName)
{
    addStudents({{QStringLiteral("amy"), {}}, {QStringLiteral("bob"), QStringLiteral("pw")}});
    show();
    studentList()->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("b"));
    ASSERT_TRUE(studentList()->listView()->isVisible());
    studentList()->hidePopup(); // a click elsewhere closes the list
    EXPECT_EQ(currentStudent(), QStringLiteral("bob"));
    EXPECT_TRUE(passwordShown());
}

TEST_F(LoginTest, EnterChoosesAndThenLogsIn)
{
    addStudents({{QStringLiteral("amy"), {}}, {QStringLiteral("bob"), {}}});
    show();
    // After b and Enter, bob is chosen and the window stays open; the second Enter below logs in.
    typeName(studentList(), QStringLiteral("b"));
    EXPECT_TRUE(window->isVisible());
    QTest::keyClick(studentList()->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(accepted());
    EXPECT_EQ(currentStudent(), QStringLiteral("bob"));
}

TEST_F(LoginTest, AStrayKeyNeverLeavesThePreviousUserToLogIn)
{
    addStudents({{QStringLiteral("adam"), {}}, {QStringLiteral("admin"), {}}, {QStringLiteral("bob"), {}}});
    const struct {
        const char *keys;
        const char *shown;
        const char *selected;
        const char *loggedIn; // empty: nobody, the window asks for a name
    } cases[] = {
        {"adxmi", "admin", "n", "admin"},
        {"adx", "adam", "am", "adam"},
        {"x", "", "", ""},
        {"xad", "adam", "am", "adam"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keys);
        // The box starts with the user who logged in before (from the
        // second case on, the click on "bob" goes to a list that shows
        // another name).
        show();
        clickName(studentList(), QStringLiteral("bob"));
        clickOK();
        ASSERT_TRUE(accepted());
        show();
        // The box starts with bob, so each case shows that the typed keys replace or clear him
        // rather than leaving him to log in.
        ASSERT_EQ(studentList()->currentText(), QStringLiteral("bob"));

        messages.clear();
        studentList()->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.keys));
        EXPECT_EQ(studentList()->currentText(), QString::fromLatin1(c.shown));
        EXPECT_EQ(studentList()->lineEdit()->selectedText(), QString::fromLatin1(c.selected));
        // The first Enter chooses the completed name, the next one logs in.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        if (window->isVisible())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // An empty expected login means the case expects the must-login message instead.
        if (*c.loggedIn) {
            EXPECT_TRUE(accepted());
            EXPECT_EQ(currentStudent(), QString::fromLatin1(c.loggedIn));
        } else {
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(messages.texts().value(0), mustLogin);
            window->reject();
        }
    }
}

TEST_F(LoginTest, TeacherLoginLeavesTheFirstStudentCurrent)
{
    // Added as zed, Kim, amy. After a teacher logs in, the test expects amy current at recNo 1,
    // not zed, the first row added.
    addStudents({{QStringLiteral("zed"), {}}, {QStringLiteral("Kim"), {}}, {QStringLiteral("amy"), {}}});
    addTeachers({{QStringLiteral("smith"), QStringLiteral("Chalk")}, {QStringLiteral("jones"), {}}});
    LoginDialog &w = show();
    chooseLoginType(LoginType::Teacher);
    typeName(teacherList(), QStringLiteral("sm"));
    // Lower case is accepted for smith's password Chalk as well.
    typePassword(QStringLiteral("chalk"));
    clickOK();
    EXPECT_TRUE(accepted());
    EXPECT_EQ(currentTeacher(), QStringLiteral("smith"));
    EXPECT_EQ(currentStudent(), QStringLiteral("amy"));
    EXPECT_EQ(dm->student.student()->recNo(), 1);

    // The login type stays for the next login, with its list.
    show();
    EXPECT_EQ(w.loginType(), LoginType::Teacher);
    EXPECT_TRUE(teacherList()->isVisible());
    EXPECT_FALSE(studentList()->isVisible());
}

TEST_F(LoginTest, TheNextLoginDoesNotInheritThePassword)
{
    addStudents({{QStringLiteral("amy"), QStringLiteral("Maple")}});
    show();
    clickName(studentList(), QStringLiteral("amy"));
    typePassword(QStringLiteral("maple"));
    clickOK();
    ASSERT_TRUE(accepted());

    // The list keeps amy but the box comes back empty, so OK without retyping is refused.
    show();
    EXPECT_EQ(studentList()->currentText(), QStringLiteral("amy"));
    EXPECT_TRUE(passwordShown());
    EXPECT_EQ(passwordEdit()->text(), QString());
    clickOK();
    EXPECT_EQ(messages.texts(), QStringList{wrongPassword});
    EXPECT_TRUE(window->isVisible());
}

TEST_F(LoginTest, TheAccountLoggedInIsTheOneShownEvenWhenItsTableMovedMeanwhile)
{
    addTeachers({{QStringLiteral("jones"), QStringLiteral("Ruler")}, {QStringLiteral("smith"), QStringLiteral("Chalk")}});
    show();
    chooseLoginType(LoginType::Teacher);
    clickName(teacherList(), QStringLiteral("jones"));
    typePassword(QStringLiteral("Ruler"));
    clickOK();
    ASSERT_TRUE(accepted());

    // A teacher list in another window moves the same table.
    dm->accounts.loginTeacher()->last();
    ASSERT_EQ(currentTeacher(), QStringLiteral("smith"));
    show();
    // The list shows jones from the last login, not smith at the table's current row. Logging in
    // makes jones current again.
    EXPECT_EQ(teacherList()->currentText(), QStringLiteral("jones"));
    typePassword(QStringLiteral("Ruler"));
    clickOK();
    EXPECT_TRUE(accepted());
    EXPECT_EQ(currentTeacher(), QStringLiteral("jones"));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(LoginTest, ExecReturnsAcceptedOrRejected)
{
    addStudents({{QStringLiteral("amy"), {}}});
    LoginDialog &w = show();
    w.hide();
    // exec runs its own event loop, so each action is queued with a zero-delay timer to run inside
    // it.
    const auto run = [&](const std::function<void()> &action) {
        QTimer::singleShot(0, &w, action);
        return w.exec();
    };
    EXPECT_EQ(run([&] {
                  clickName(studentList(), QStringLiteral("amy"));
                  clickOK();
              }),
              QDialog::Accepted);
    // Escape, Cancel and closing the window all give Rejected.
    EXPECT_EQ(run([&] { QTest::keyClick(&w, Qt::Key_Escape); }), QDialog::Rejected);
    EXPECT_EQ(run([&] { QTest::mouseClick(cancelButton(), Qt::LeftButton); }), QDialog::Rejected);
    EXPECT_EQ(run([&] { w.close(); }), QDialog::Rejected);
}

TEST_F(LoginTest, ListsShowTheirColumnsAndOnlyTheLastFourDigitsOfASocialSecurityNumber)
{
    addStudents({{QStringLiteral("amy"), {}, QStringLiteral("123-45-6789")}, {QStringLiteral("bob"), {}}});
    addTeachers({{QStringLiteral("smith"), {}, QStringLiteral("987-65-4321")}});
    show();
    const QAbstractItemModel *students = studentList()->listView()->model();
    QStringList titles;
    for (int c = 0; c < students->columnCount(); ++c)
        titles << students->headerData(c, Qt::Horizontal).toString();
    // Five columns in this order. The teacher list has Grade in the fifth place instead.
    EXPECT_EQ(titles, (QStringList{"Login Name", "Last Name", "First Name", "Initial", "SS Number"}));
    // Only the last four digits show, and an account with no number shows an empty cell.
    EXPECT_EQ(students->index(0, 4).data().toString(), QStringLiteral("***-**-6789"));
    EXPECT_EQ(students->index(1, 4).data().toString(), QString());
    // No cell in that column, searched across every row with wrap, contains the hidden digits 123.
    EXPECT_TRUE(students->match(students->index(0, 4), Qt::DisplayRole, QStringLiteral("123"), -1,
                                Qt::MatchContains | Qt::MatchWrap)
                    .isEmpty());
    EXPECT_TRUE(studentList()->listView()->showGrid());

    const QAbstractItemModel *teachers = teacherList()->listView()->model();
    ASSERT_EQ(teachers->columnCount(), 5);
    EXPECT_EQ(teachers->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Grade"));
}

TEST(LoginRules, SocialSecurityNumbersKeepOnlyTheirLastFourDigits)
{
    const struct {
        const char *stored;
        const char *shown;
    } cases[] = {{"123-45-6789", "***-**-6789"}, {"", ""}, {"123456789", "*****6789"}, {"6789", "6789"},
                 {"12-3", "12-3"}};
    for (const auto &c : cases)
        EXPECT_EQ(ui::lastFourDigitsOnly(QString::fromLatin1(c.stored)), QString::fromLatin1(c.shown)) << c.stored;
}

TEST_F(LoginTest, HatStartsMerlinsTourOnceAtATime)
{
    addStudents({{QStringLiteral("amy"), {}}});
    LoginDialog &w = show();
    QTest::mouseClick(hat(), Qt::LeftButton);

    // Positions in the window's client area, placed as the character
    // service places them (the recording character is 120 by 100).
    const QRect frame = w.frameGeometry();
    // The title bar is taken as the frame height minus the client height. A gesture point is the
    // frame origin plus that bar plus the client point.
    const int titleBar = frame.height() - w.height();
    // The move commands come from the recording agent's own helper, so only the target point and
    // speed are chosen here.
    const auto moveTo = [&](QPoint p, int speed) { return test::RecordingAgent::moveBeside(w, p, speed); };
    const auto gestureAt = [&](QPoint p) {
        return QStringLiteral("GestureAt %1 %2").arg(frame.x() + p.x()).arg(frame.y() + titleBar + p.y());
    };
    const QWidget *list = studentList();
    const QPoint listTopLeft = list->mapTo(&w, QPoint(0, 0));
    // The second move stops 20 pixels short of the list's right edge, while its gesture points at
    // the edge itself.
    const QPoint listTopRight = listTopLeft + QPoint(list->width(), 0);
    const QPoint group = loginTypeBox()->mapTo(&w, QPoint(0, 0));
    // The whole tour in order: connecting, loading, showing and the greetings. Then come three
    // move-and-gesture steps at the list's left edge, its right edge and the login type group,
    // each followed by its speech, and finally the hide.
    const QStringList expected = {
        "Connected 1",
        "Load Merlin merlin.acs",
        "LanguageID 1033",
        "Show 0",
        "Speak Hello. I am Merlin.|",
        "Speak \\Map=\"Welcome to Vordana.\"=\"Welcome to Vordana.\"\\|",
        moveTo(listTopLeft, 1000),
        gestureAt(listTopLeft),
        "Speak This is the login window. Type your login name here and press enter.|",
        moveTo(listTopRight - QPoint(20, 0), 1000),
        gestureAt(listTopRight),
        "Speak You may also click the down arrow button to display a list of names. To select your name from the "
        "list, click on it.|",
        "Play Explain",
        "Speak Click OK after you have entered your login name.|",
        moveTo(group, 0),
        gestureAt(group),
        "Speak If you are registered as a teacher, click on teacher and then login as previously instructed.|",
        "Play Greet",
        "Speak Thank you for your attention!|",
        "Hide 0",
    };
    EXPECT_EQ(agent->calls, expected);

    agent->calls.clear();
    QTest::mouseClick(hat(), Qt::LeftButton);
    EXPECT_TRUE(agent->calls.isEmpty()) << "nothing while the tour plays";
    EXPECT_TRUE(w.isVisible());

    // Completing the hide request ends the tour, so a later click starts a new one. Index 1 is
    // where the load came in the first tour.
    agent->complete(speakingCharacter->HideRequest());
    agent->calls.clear();
    QTest::mouseClick(hat(), Qt::LeftButton);
    EXPECT_EQ(agent->calls.value(1), QStringLiteral("Load Merlin merlin.acs")) << "the next tour can start";
}

} // namespace
