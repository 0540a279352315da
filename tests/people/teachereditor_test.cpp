// The teacher editor, offscreen: tab order, the login name formed again on
// leaving a name box, the Grade Name list bound to the teacher's grade, the
// password kept as a hash, and the last teacher who can manage staying.
#include "people/teachereditor.h"

#include "peoplefixture.h"
#include "ui/dbnavigator.h"

#include <QAbstractButton>
#include <QPushButton>

using namespace vordana;
using people::TeacherEditor;
using Button = ui::DbNavigator::Button;
using State = data::Table::State;

namespace {

// Fixture in which TEACHER.DB holds Anne Smith, added here, besides the teacher the expectations
// call 'mbrown', so every test starts with two teachers.
class EditTeacherTest : public test::PeopleFixture {
protected:
    EditTeacherTest()
    {
        addRecord("TEACHER.DB", {{"Login_Name", "Anne Smith"},
                                 {"First_Name", "Anne"},
                                 {"Last_Name", "Smith"},
                                 {"Grade_Name", "Grade 2"}});
        // Refreshed after the record is added, so Anne Smith is among the rows the editor is built
        // on.
        shared->accounts.teachers()->refresh();
        // The callback reads loggedIn each time it is called, so it returns the member's value at
        // that moment, not a copy taken now.
        editor = std::make_unique<TeacherEditor>(shared->accounts, [this] { return loggedIn; });
    }
    // The window must be active before clicks and keys reach its boxes; locate then moves the
    // cursor to Anne Smith so edits land on her record and not on mbrown's.
    void open()
    {
        editor->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
        ASSERT_TRUE(teachers()->locate({"Login_Name"}, {"Anne Smith"}));
    }
    QLineEdit *box(const char *name) const { return editor->findChild<QLineEdit *>(name); }
    // Clicking focuses the box, and select-all plus Backspace clears its old text, so the typed
    // text replaces it: "Smith" becomes "Brown", not "SmithBrown".
    void enter(const char *name, const QString &text)
    {
        QTest::mouseClick(box(name), Qt::LeftButton);
        box(name)->selectAll();
        QTest::keyClick(box(name), Qt::Key_Backspace);
        QTest::keyClicks(box(name), text);
    }
    // Tab goes to whatever has focus now, so focus moves by the editor's real tab order.
    void tab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }
    // Closes through the button, after which the tests expect the edits to be posted or a message
    // to be shown.
    void close() { QTest::mouseClick(editor->findChild<QPushButton *>("closeButton"), Qt::LeftButton); }
    data::Table *teachers() const { return shared->accounts.teachers(); }

    // A student key with id -1, returned by the editor's callback.
    people::AccountKey loggedIn{people::AccountKey::Kind::Student, -1};
    std::unique_ptr<TeacherEditor> editor;
};

TEST_F(EditTeacherTest, CaptionTabOrderAndTheBoundGradeName)
{
    EXPECT_EQ(editor->windowTitle(), "Edit Teacher");
    EXPECT_EQ(editor->navigator()->button(Button::Post)->toolTip(), "Post changes of current record");
    open();
    auto *grade = editor->findChild<ui::DbLookupCombo *>("gradeList");
    EXPECT_EQ(grade->currentText(), "Grade 2") << "the list shows the teacher's grade";

    box("salutationBox")->setFocus();
    const QStringList expected = {"salutationBox",      "firstNameBox", "lastNameBox", "initialBox", "ssNumberBox",
                                  "gradeList",    "passwordBox",  "loginNameBox", "closeButton"};
    // Starts with the focused box, so eight Tabs give a list as long as the nine expected names.
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < expected.size(); ++i) {
        tab();
        visited << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(visited, expected);

    ASSERT_TRUE(grade->chooseMatching("Grade 3"));
    enter("salutationBox", "Mrs.");
    close();
    // The Surname column receives what was typed in salutationBox; mbrown's row keeps empty
    // values.
    EXPECT_EQ(stored("TEACHER.DB", {"Login_Name", "Surname", "Grade_Name"}),
              (QList<QStringList>{{"mbrown", "", ""}, {"Anne Smith", "Mrs.", "Grade 3"}}));
}

TEST_F(EditTeacherTest, LeavingANameBoxFormsTheLoginNameAgain)
{
    open();
    box("firstNameBox")->setFocus();
    // Only entering and leaving the box, without typing, already puts the table in Edit state.
    tab(); // left without typing: the record is edited all the same
    EXPECT_EQ(teachers()->state(), State::Edit);
    enter("loginNameBox", "asmith");
    enter("lastNameBox", "Brown");
    // Leaving lastNameBox overwrites the typed "asmith" with first and last name joined by a
    // space: "Anne" + " " + "Brown" gives "Anne Brown".
    tab();
    EXPECT_EQ(box("loginNameBox")->text(), "Anne Brown");
    enter("passwordBox", "Chalk");
    close();
    // The Password column reads "*", not "Chalk", yet the logins below show the typed word still
    // works.
    EXPECT_EQ(stored("TEACHER.DB", {"Login_Name", "Last_Name", "Password"}),
              (QList<QStringList>{{"mbrown", "Brown", ""}, {"Anne Brown", "Brown", "*"}}));
    // "CHALK" logs in, so the password check ignores case; "chal" fails, so a shorter prefix is
    // not enough.
    EXPECT_TRUE(logIn(shell::LoginType::Teacher, "Anne", "CHALK"));
    EXPECT_FALSE(logIn(shell::LoginType::Teacher, "Anne", "chal"));
}

TEST_F(EditTeacherTest, AnotherAccountsLoginNameAndTheLastManagerAreRefused)
{
    // A student whose login name equals the one formed from "Anne" and "Jones", so the edit below
    // collides with it.
    addRecord("Students.DB", {{"Login_Name", "Anne Jones"}});
    open();
    enter("lastNameBox", "Jones");
    tab();
    close();
    // Closing is refused with one message, the editor stays open and the typed name is kept;
    // Cancel then drops the edit so the deletes act on the unchanged record.
    EXPECT_EQ(messages.texts(), QStringList{"The login name 'Anne Jones' is already used by another student or "
                                            "teacher. Type a different login name."});
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(box("lastNameBox")->text(), "Jones");
    editor->navigator()->click(Button::Cancel);

    // Two teachers and no administrator student: the first may go, the
    // second is the last.
    messages.clear();
    editor->navigator()->click(Button::Delete);
    EXPECT_EQ(messages.texts(), QStringList{"Delete the teacher 'Anne Smith'?"});
    // The count falling to 1 shows the first delete went ahead after its question.
    ASSERT_EQ(teachers()->recordCount(), 1);
    messages.clear();
    // Deleting mbrown, now the last account with administrator rights, is refused and the file
    // keeps that row.
    editor->navigator()->click(Button::Delete);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith("This is the last account with administrator rights"));
    EXPECT_EQ(stored("TEACHER.DB", {"Login_Name"}), QList<QStringList>{{"mbrown"}});
}

} // namespace
