// The New Teacher wizard, offscreen: tab order, the login name formed from
// the names, the Finish checks in order, the pattern refusal that keeps what
// was typed, the password kept only as a hash, and the new teacher's login.
#include "people/newteacherwizard.h"

#include "peoplefixture.h"
#include "shell/roles.h"

#include <QLabel>
#include <QPushButton>

using namespace vordana;
using people::NewTeacherWizard;
using State = data::Table::State;

namespace {

// Builds a New Teacher wizard over the accounts of the fixture's shared tables; this wizard has no
// character.
class NewTeacherTest : public test::PeopleFixture {
protected:
    NewTeacherTest() { wizard = std::make_unique<NewTeacherWizard>(shared->accounts); }

    void open()
    {
        wizard->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(wizard.get()));
    }
    // Returns null when no box has the name; nothing here checks that.
    QLineEdit *box(const char *name) const { return wizard->findChild<QLineEdit *>(name); }
    // Clicks into the box, then empties it with Select All and Backspace so the keystrokes replace
    // its text.
    void enter(const char *name, const QString &text)
    {
        QTest::mouseClick(box(name), Qt::LeftButton);
        box(name)->selectAll();
        QTest::keyClick(box(name), Qt::Key_Backspace);
        QTest::keyClicks(box(name), text);
    }
    void tab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }
    void finish() { QTest::mouseClick(wizard->findChild<QPushButton *>("finishButton"), Qt::LeftButton); }
    // Reads the login names posted to the teacher file; the fixture's teacher "mbrown" is always
    // there first.
    QList<QStringList> storedTeachers() { return stored("TEACHER.DB", {"Login_Name"}); }
    data::Table *teachers() const { return shared->accounts.teachers(); }

    std::unique_ptr<NewTeacherWizard> wizard;
};

TEST_F(NewTeacherTest, CaptionHeadingAndTabOrder)
{
    EXPECT_EQ(wizard->windowTitle(), "New Teacher");
    EXPECT_EQ(wizard->findChild<QLabel *>("heading")->text(), "New Teacher");
    open();
    const QStringList expected = {"firstNameBox", "initialBox", "lastNameBox", "loginNameBox", "ssNumberBox",
                                  "passwordBox",  "gradeList",   "finishButton",    "cancelButton"};
    // Starting from the box that has focus on opening, each Tab press must land on the next name
    // in the list.
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < expected.size(); ++i) {
        tab();
        visited << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(visited, expected);
    // One more Tab after Cancel wraps back round to the first name box.
    tab();
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "firstNameBox") << "Tab goes round";
}

TEST_F(NewTeacherTest, LeavingANameBoxFormsTheLoginName)
{
    open();
    enter("firstNameBox", "Anne");
    tab();
    enter("lastNameBox", "Smith");
    tab();
    EXPECT_EQ(box("loginNameBox")->text(), "Anne Smith");
    enter("loginNameBox", "asmith");
    // Clicking the last name box and tabbing out re-forms the login name over the hand-typed
    // "asmith".
    QTest::mouseClick(box("lastNameBox"), Qt::LeftButton);
    tab();
    EXPECT_EQ(box("loginNameBox")->text(), "Anne Smith") << "a hand-typed name is replaced";
    // Tabbing out of the last name box cuts the formed name to 15 characters, "Christopher Ric",
    // and the pending record holds it too.
    enter("firstNameBox", "Christopher");
    enter("lastNameBox", "Richardson");
    tab();
    EXPECT_EQ(teachers()->asString("Login_Name"), "Christopher Ric");
}

TEST_F(NewTeacherTest, FinishStopsAtTheFirstFailingCheckAndKeepsEverything)
{
    // The student "Anne Smith" lets the fourth case clash with a student and the fifth with the
    // teacher "mbrown", in both cases ignoring letter case.
    addRecord("Students.DB", {{"Login_Name", "Anne Smith"}});
    struct Case {
        QString first, last, login, message;
    };
    const Case cases[] = {
        {"", "", "", "First name must be completed!"},
        {"Anne", "", "x", "Last name must be completed!"},
        {"Anne", "Smith", "", "Login name must be completed!"},
        {"Anne", "Smith", "ANNE SMITH",
         "The login name 'ANNE SMITH' is already used by another student or teacher. Type a different login name."},
        {"Anne", "Smith", "MBrown",
         "The login name 'MBrown' is already used by another student or teacher. Type a different login name."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        open();
        enter("firstNameBox", c.first);
        enter("lastNameBox", c.last);
        // The login name is typed last, so it replaces the one formed when the last name box was
        // left.
        enter("loginNameBox", c.login);
        messages.clear();
        finish();
        EXPECT_EQ(messages.texts(), QStringList{c.message});
        EXPECT_TRUE(wizard->isVisible());
        EXPECT_EQ(teachers()->state(), State::Insert);
        EXPECT_EQ(box("loginNameBox")->text(), c.login);
        // After each refused Finish, only the fixture's teacher is in the file.
        EXPECT_EQ(storedTeachers(), (QList<QStringList>{{"mbrown"}}));
        wizard->reject();
    }
}

TEST_F(NewTeacherTest, ABadSocialSecurityNumberIsRefusedNamingTheFieldAndNothingTypedIsLost)
{
    open();
    enter("firstNameBox", "Anne");
    enter("lastNameBox", "Smith");
    tab();
    enter("ssNumberBox", "123456789");
    enter("passwordBox", "Maple");
    // Through the Finish button, the pattern error is shown as a message rather than thrown.
    finish();
    EXPECT_EQ(messages.texts(), QStringList{"SS Number '123456789' does not fit the pattern ###-##-####."});
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_EQ(teachers()->state(), State::Insert);
    // Every box keeps what was typed, including the login name formed from the names.
    for (const auto &[name, text] : {std::pair{"firstNameBox", "Anne"}, std::pair{"lastNameBox", "Smith"},
                                     std::pair{"loginNameBox", "Anne Smith"}, std::pair{"ssNumberBox", "123456789"}})
        EXPECT_EQ(box(name)->text(), QString::fromLatin1(text)) << name;
    EXPECT_EQ(storedTeachers(), (QList<QStringList>{{"mbrown"}}));

    enter("ssNumberBox", "123-45-6789");
    messages.clear();
    finish();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
    EXPECT_EQ(wizard->result(), QDialog::Accepted);
    // Once corrected, the number is stored as typed, and the Password field holds "*" instead of
    // the password.
    EXPECT_EQ(stored("TEACHER.DB", {"Login_Name", "SS_Number", "Password"}),
              (QList<QStringList>{{"mbrown", "", ""}, {"Anne Smith", "123-45-6789", "*"}}));
}

TEST_F(NewTeacherTest, ANewTeacherLogsInWithTheirPasswordAsATeacher)
{
    open();
    enter("firstNameBox", "Anne");
    enter("lastNameBox", "Smith");
    tab();
    enter("passwordBox", "Maple Tree 7");
    ASSERT_TRUE(wizard->findChild<ui::DbLookupCombo *>("gradeList")->chooseMatching("Grade 3"));
    finish();
    ASSERT_EQ(wizard->result(), QDialog::Accepted);
    EXPECT_EQ(stored("TEACHER.DB", {"Login_Name", "Grade_Name"}),
              (QList<QStringList>{{"mbrown", ""}, {"Anne Smith", "Grade 3"}}));
    // Every table is closed before the directory is searched, so that neither the typed password
    // nor its upper-case form can be found in any file.
    shared->registry.closeAll();
    EXPECT_TRUE(filesContaining(dir.path(), "Maple Tree 7").isEmpty());
    EXPECT_TRUE(filesContaining(dir.path(), "MAPLE TREE 7").isEmpty());
    // The tables are reopened for the login checks that follow.
    test::openSharedTables(*shared);

    // Only part of the password is refused with the usual message. The lower-case full password
    // succeeds although "Maple Tree 7" was typed, so letter case is ignored.
    EXPECT_FALSE(logIn(shell::LoginType::Teacher, "Anne", "Maple"));
    EXPECT_EQ(messages.texts().last(), "Incorrect Password! Try again.");
    ASSERT_TRUE(logIn(shell::LoginType::Teacher, "Anne", "maple tree 7"));
    EXPECT_EQ(shared->accounts.loginTeacher()->asString("Login_Name"), "Anne Smith");
    // The role after a teacher login puts the login name in the window title and makes the
    // administrator controls visible.
    const shell::Role role = shell::roleAfterLogin(login->loginType(), QString(), QString(),
                                                   shared->accounts.loginTeacher()->asString("Login_Name"));
    EXPECT_EQ(role.title, "Vordana - Login Name: Anne Smith - Teacher");
    EXPECT_TRUE(role.administratorVisibility);
}

TEST_F(NewTeacherTest, CancelAndEscapeDiscardTheNewRecord)
{
    open();
    enter("firstNameBox", "Half");
    // Cancel rejects the dialog and cancels the insert, leaving the cursor in Browse.
    QTest::mouseClick(wizard->findChild<QPushButton *>("cancelButton"), Qt::LeftButton);
    EXPECT_EQ(wizard->result(), QDialog::Rejected);
    EXPECT_EQ(teachers()->state(), State::Browse);
    open();
    enter("firstNameBox", "Half");
    // Escape in a box closes the wizard the same way; afterwards only the fixture's teacher is
    // stored.
    QTest::keyClick(box("firstNameBox"), Qt::Key_Escape);
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_EQ(teachers()->state(), State::Browse);
    EXPECT_EQ(storedTeachers(), (QList<QStringList>{{"mbrown"}}));
}

} // namespace
