// The student editor, offscreen: its controls and hints, passwords end to
// end with a login after each change, the pattern and login-name refusals
// that keep what was typed, deleting with or without the results, the
// accounts that stay, and importing a class roster behind a progress window
// whose Cancel keeps nothing.
#include "people/studenteditor.h"

#include "peoplefixture.h"
#include "people/rosterpreview.h"
#include "support/whenshown.h"
#include "data/connection.h"
#include "ui/dbnavigator.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace vordana;
using people::StudentEditor;
using Button = ui::DbNavigator::Button;
using State = data::Table::State;
using shell::LoginType;

namespace {

// Two students are added, the administrator Admin with 1.db and Mary Jones with 2.db, beside the
// fixture's teacher and two grades; the shared cursors are refreshed because these records were
// written through cursors of their own after the shared tables were opened.
class EditStudentTest : public test::PeopleFixture {
protected:
    EditStudentTest()
    {
        addStudent("Admin", "T", "1.db");
        addStudent("Mary Jones", "F", "2.db");
        shared->accounts.students()->refresh();
        shared->student.student()->refresh();
        // The lambda reads loggedIn each time it is called, so a test that assigns loggedIn later
        // changes which account the editor treats as logged in.
        editor = std::make_unique<StudentEditor>(shared->accounts, [this] { return loggedIn; });
    }

    void addStudent(const QString &login, const QString &administrator, const QString &resultFname)
    {
        // First_Name is the login name's first word: "Mary Jones" gives "Mary", and "Admin", with
        // no space, gives "Admin".
        addRecord("Students.DB", {{"Login_Name", login},
                                  {"First_Name", login.section(' ', 0, 0)},
                                  {"Administrator", administrator},
                                  {"Result_Fname", resultFname}});
    }

    void open()
    {
        editor->show();
        // Keyboard and focus checks need the window active, so the test stops here if it never
        // becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    }
    // Makes the student with the login name the editor's record.
    void goTo(const QString &login)
    {
        ASSERT_TRUE(students()->locate({"Login_Name"}, {login})) << login.toStdString();
    }
    QLineEdit *box(const char *name) const { return editor->findChild<QLineEdit *>(name); }
    QPushButton *button(const char *name) const { return editor->findChild<QPushButton *>(name); }
    // The box is cleared with select all and Backspace and then typed into key by key, so the
    // editor sees typing as a user makes it, which puts the record into Edit.
    void enter(const char *name, const QString &text)
    {
        QTest::mouseClick(box(name), Qt::LeftButton);
        box(name)->selectAll();
        QTest::keyClick(box(name), Qt::Key_Backspace);
        QTest::keyClicks(box(name), text);
    }
    void press(Button b) { editor->navigator()->click(b); }
    // The editor works on these shared accounts tables, so moving this cursor moves the editor's
    // record.
    data::Table *students() const { return shared->accounts.students(); }
    QList<QStringList> storedStudents(const QStringList &fields) { return stored("Students.DB", fields); }

    // The default is student number 1, which is Admin (its Student_Number is 1).
    people::AccountKey loggedIn{people::AccountKey::Kind::Student, 1};
    std::unique_ptr<StudentEditor> editor;
};

TEST_F(EditStudentTest, CaptionHintsTabOrderAndTheListsEnabledWhileOpen)
{
    EXPECT_EQ(editor->windowTitle(), "Edit Student");
    const std::pair<Button, const char *> hints[] = {
        {Button::First, "Move to first record"}, {Button::Prior, "Move to prior record"},
        {Button::Next, "Move to next record"},   {Button::Last, "Move to last record"},
        {Button::Insert, "Insert new record"},   {Button::Delete, "Delete current record"},
        {Button::Post, "Post changes of current record"}};
    for (const auto &[b, hint] : hints)
        EXPECT_EQ(editor->navigator()->button(b)->toolTip(), QString::fromLatin1(hint));
    // Cancel is hidden while the record is only browsed.
    EXPECT_FALSE(editor->navigator()->button(Button::Cancel)->isVisible());

    auto *grade = editor->findChild<QWidget *>("gradeList");
    auto *teacher = editor->findChild<QWidget *>("teacherList");
    // The grade list is enabled only while the window is shown, and disabled again once it closes.
    EXPECT_FALSE(grade->isEnabled());
    open();
    EXPECT_TRUE(grade->isEnabled());
    EXPECT_TRUE(teacher->isEnabled());
    const QStringList expected = {"loginNameBox", "lastNameBox", "firstNameBox", "initialBox",
                                  "ssNumberBox",  "birthDateBox", "passwordBox", "gradeList",
                                  "teacherList",   "administratorCheck", "textSizeList", "contrastList",
                                  "importStudentsButton", "closeButton"};
    // Focus starts on loginNameBox after opening; each Tab moves it, and the disabled Remove
    // Password button is passed over.
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(visited, expected) << "Remove Password is skipped while the account has none";

    // A birth date typed into the box is stored; Close posts it.
    enter("birthDateBox", "05/03/2012");
    // Tab leaves the box so its text reaches the record before Close posts it.
    QTest::keyClick(box("birthDateBox"), Qt::Key_Tab);
    QTest::mouseClick(button("closeButton"), Qt::LeftButton);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_FALSE(grade->isEnabled());
    // The date typed month first is stored as YYYY-MM-DD.
    EXPECT_EQ(storedStudents({"Login_Name", "Birth_DateTime"}),
              (QList<QStringList>{{"Admin", "2012-05-03"}, {"Mary Jones", ""}}));
}

TEST_F(EditStudentTest, ListsReadAnewShowTheRecordsValueNotTheirFirstEntry)
{
    // A teacher added after the window was made: the lists are read anew
    // on opening, and a student without a teacher still shows none.
    addRecord("TEACHER.DB", {{"Login_Name", "Anne Smith"}});
    open();
    ASSERT_EQ(students()->asString("Login_Name"), "Admin");
    // Admin has neither teacher nor grade, so both lists show empty rather than their first entry.
    EXPECT_EQ(editor->findChild<ui::DbLookupCombo *>("teacherList")->currentText(), QString());
    EXPECT_EQ(editor->findChild<ui::DbLookupCombo *>("gradeList")->currentText(), QString());
}

TEST_F(EditStudentTest, PasswordsAreSetChangedAndRemovedAndTheLoginFollows)
{
    open();
    goTo("Mary Jones");
    EXPECT_TRUE(box("passwordBox")->text().isEmpty());
    EXPECT_TRUE(box("passwordBox")->placeholderText().contains("no password"));
    EXPECT_FALSE(button("removePasswordButton")->isEnabled());

    // The password box always stays empty after a post; its placeholder tells whether a password
    // is set.
    enter("passwordBox", "Maple");
    EXPECT_EQ(students()->state(), State::Edit) << "typing edits the record";
    press(Button::Post);
    EXPECT_TRUE(box("passwordBox")->text().isEmpty()) << "a stored password is never shown";
    EXPECT_TRUE(box("passwordBox")->placeholderText().contains("password set"));
    EXPECT_TRUE(button("removePasswordButton")->isEnabled());
    // Passwords are compared ignoring letter case: "Maple" lets "MAPLE" in, while an empty
    // password is refused.
    EXPECT_TRUE(logIn(LoginType::Student, "Mary", "MAPLE"));
    EXPECT_FALSE(logIn(LoginType::Student, "Mary", ""));

    // The editor is put back on Mary before the next change; Close posts the new password.
    goTo("Mary Jones");
    enter("passwordBox", "Birch 42");
    QTest::mouseClick(button("closeButton"), Qt::LeftButton);
    EXPECT_FALSE(logIn(LoginType::Student, "Mary", "Maple")) << "the old password is refused";
    EXPECT_TRUE(logIn(LoginType::Student, "Mary", "birch 42"));

    // No clear password anywhere in the installation, nor in the settings.
    shared->registry.closeAll();
    for (const QByteArray &secret : {QByteArray("Maple"), QByteArray("Birch 42")})
        EXPECT_EQ(filesContaining(dir.path(), secret), QStringList()) << secret.constData();
    EXPECT_EQ(filesContaining(qEnvironmentVariable("XDG_CONFIG_HOME", QDir::homePath()), "Birch 42"), QStringList());
    test::openSharedTables(*shared);

    open();
    goTo("Mary Jones");
    // Answering No leaves the password set, and the record's Password field holds "*" rather than
    // the password.
    messages.answerNext(Messages::Answer::No);
    QTest::mouseClick(button("removePasswordButton"), Qt::LeftButton);
    EXPECT_EQ(messages.texts().last(),
              "Remove the password of 'Mary Jones'? The account can then be used without a password.");
    EXPECT_TRUE(students()->asString("Password") == "*");
    // No answer is scripted this time, so the question is answered Yes, and removal clears both
    // Password and Password_Hash, after which any password logs in.
    QTest::mouseClick(button("removePasswordButton"), Qt::LeftButton);
    QTest::mouseClick(button("closeButton"), Qt::LeftButton);
    EXPECT_EQ(stored("Students.DB", {"Login_Name", "Password", "Password_Hash"}),
              (QList<QStringList>{{"Admin", "", ""}, {"Mary Jones", "", ""}}));
    EXPECT_TRUE(logIn(LoginType::Student, "Mary", "whatever"));
}

TEST_F(EditStudentTest, RefusedPostsSayWhyAndKeepWhatWasTyped)
{
    addRecord("TEACHER.DB", {{"Login_Name", "Anne Smith"}});
    open();
    goTo("Mary Jones");
    struct Case {
        const char *box;
        QString typed;
        QString message;
    };
    // SS numbers must fit ###-##-####, and a login name may not match another student's or a
    // teacher's in any letter case.
    const Case cases[] = {
        {"ssNumberBox", "12-345-6789", "SS Number '12-345-6789' does not fit the pattern ###-##-####."},
        {"loginNameBox", "ADMIN",
         "The login name 'ADMIN' is already used by another student or teacher. Type a different login name."},
        {"loginNameBox", "anne smith",
         "The login name 'anne smith' is already used by another student or teacher. Type a different login name."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box);
        messages.clear();
        enter(c.box, c.typed);
        press(Button::Post);
        EXPECT_EQ(messages.texts(), QStringList{c.message});
        // Close after a refused post tries the post again: the same message appears a second time
        // and the window stays open in Edit with the typed text.
        QTest::mouseClick(button("closeButton"), Qt::LeftButton);
        EXPECT_EQ(messages.texts(), (QStringList{c.message, c.message}));
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(students()->state(), State::Edit);
        EXPECT_EQ(box(c.box)->text(), c.typed);
        EXPECT_EQ(storedStudents({"Login_Name", "SS_Number"}),
                  (QList<QStringList>{{"Admin", ""}, {"Mary Jones", ""}}));
        // Cancel drops the refused edit so the next case starts from the stored record.
        press(Button::Cancel);
    }
    // The account's own name in other letters is its own.
    messages.clear();
    // Only the account's own name may clash, so a change of its letter case posts without a
    // message.
    enter("loginNameBox", "MARY JONES");
    press(Button::Post);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
}

TEST_F(EditStudentTest, AStudentInsertedHereGetsAResultTableName)
{
    open();
    press(Button::Insert);
    enter("loginNameBox", "Tom Baker");
    enter("firstNameBox", "Tom");
    // Moving off a new record posts it; the new student gets number 3 and Result_Fname "3.db" from
    // that number.
    press(Button::First); // moving off posts the new record
    EXPECT_EQ(students()->asString("Login_Name"), "Admin");
    EXPECT_EQ(storedStudents({"Login_Name", "Student_Number", "Result_Fname"}),
              (QList<QStringList>{{"Admin", "1", "1.db"}, {"Mary Jones", "2", "2.db"}, {"Tom Baker", "3", "3.db"}}));
}

// The text size and contrast lists show the current student's choice;
// chosen from the keyboard they are kept in Display.DB when the student
// record is posted, a new student's under the number the post gives them.
TEST_F(EditStudentTest, TextSizeAndContrastAreKeptBesideTheStudentWhenPosted)
{
    open();
    // The size list steps 100 %, 150 %, 200 %, so two Down presses reach 200 % and one reaches 150
    // %.
    auto *size = editor->findChild<QComboBox *>("textSizeList");
    auto *contrast = editor->findChild<QComboBox *>("contrastList");
    ASSERT_TRUE(size && contrast);
    EXPECT_EQ(size->currentText(), "100 %");
    EXPECT_EQ(contrast->currentText(), "Lesson colours");
    goTo("Mary Jones");
    for (QComboBox *list : {size, contrast}) {
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
    }
    EXPECT_EQ(size->currentText(), "200 %");
    EXPECT_EQ(contrast->currentText(), "White on black");
    EXPECT_EQ(students()->state(), State::Edit) << "a choice is a change of the record";
    // Display.DB gets a row only when the student record is posted, keyed by Student_Number, here
    // 2 for Mary.
    EXPECT_TRUE(stored("Display.DB", {"Student_Number"}).isEmpty()) << "nothing is kept before the post";
    QTest::mouseClick(button("closeButton"), Qt::LeftButton);
    EXPECT_EQ(stored("Display.DB", {"Student_Number", "Text_Size", "Contrast"}),
              (QList<QStringList>{{"2", "200", "White on black"}}));

    open();
    goTo("Admin");
    // Admin has no Display.DB row, so the defaults are shown.
    EXPECT_EQ(size->currentText(), "100 %");
    EXPECT_EQ(contrast->currentText(), "Lesson colours");
    goTo("Mary Jones");
    EXPECT_EQ(size->currentText(), "200 %");
    EXPECT_EQ(contrast->currentText(), "White on black");

    // Insert resets the lists to their defaults; Zoe's row gets the number 3 that her post gives,
    // and a contrast never chosen is stored empty.
    press(Button::Insert);
    EXPECT_EQ(size->currentText(), "100 %");
    enter("loginNameBox", "Zoe");
    size->setFocus();
    QTest::keyClick(size, Qt::Key_Down);
    press(Button::Post);
    EXPECT_EQ(stored("Display.DB", {"Student_Number", "Text_Size", "Contrast"}),
              (QList<QStringList>{{"2", "200", "White on black"}, {"3", "150", ""}}));
    EXPECT_EQ(size->currentText(), "150 %");
}

TEST_F(EditStudentTest, DeletingAsksAndKeepsOrRemovesTheResults)
{
    // An empty results file is made for each student, so deletion of the results can be observed.
    for (const char *file : {"results/1.db", "results/2.db"})
        QFile(dir.file(file)).open(QIODevice::WriteOnly);
    addStudent("Tom Baker", "F", "3.db");
    QFile(dir.file("results/3.db")).open(QIODevice::WriteOnly);
    students()->refresh();
    open();

    goTo("Mary Jones");
    // No to the first question deletes nothing and the second question is not asked.
    messages.answerNext(Messages::Answer::No);
    press(Button::Delete);
    EXPECT_EQ(messages.texts(), QStringList{"Delete the student 'Mary Jones'?"});
    EXPECT_EQ(storedStudents({"Login_Name"}).size(), 3);

    messages.clear();
    // Yes deletes the record, and No to the second question keeps results/2.db.
    messages.answerNext(Messages::Answer::Yes);
    messages.answerNext(Messages::Answer::No);
    press(Button::Delete);
    EXPECT_EQ(messages.texts(),
              (QStringList{"Delete the student 'Mary Jones'?", "Also delete this student's results?"}));
    EXPECT_TRUE(QFile::exists(dir.file("results/2.db")));

    goTo("Tom Baker");
    messages.clear();
    // With no answers scripted both questions are answered Yes, so the record and results/3.db go.
    press(Button::Delete); // Yes to both
    EXPECT_FALSE(QFile::exists(dir.file("results/3.db")));
    EXPECT_EQ(storedStudents({"Login_Name"}), QList<QStringList>{{"Admin"}});

    // The logged-in account and the last administrator stay.
    goTo("Admin");
    messages.clear();
    // Admin is student number 1, the logged-in account, so deletion is refused with a single
    // message.
    press(Button::Delete);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith("You are logged in with this account"));
    // Logged in as a teacher who has left since: nobody else can manage.
    shared->accounts.teachers()->first();
    shared->accounts.teachers()->remove();
    loggedIn = {people::AccountKey::Kind::Teacher, 1};
    messages.clear();
    press(Button::Delete);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].icon, Messages::Icon::Error);
    EXPECT_TRUE(messages.texts()[0].startsWith("This is the last account with administrator rights"));
    EXPECT_TRUE(QFile::exists(dir.file("results/1.db")));
}

TEST_F(EditStudentTest, DeletingARecordBeingEditedDiscardsTheEdit)
{
    open();
    goTo("Mary Jones");
    // Tab moves the typed name into the record, so the record is in Edit when Delete is pressed.
    enter("loginNameBox", "Mary J");
    QTest::keyClick(box("loginNameBox"), Qt::Key_Tab);
    press(Button::Delete);
    // The question names the edited value, the edit is dropped, the record deleted, and the editor
    // returns to Browse on Admin.
    EXPECT_EQ(messages.texts(), QStringList{"Delete the student 'Mary J'?"});
    EXPECT_EQ(storedStudents({"Login_Name"}), QList<QStringList>{{"Admin"}});
    EXPECT_EQ(students()->state(), State::Browse);
    EXPECT_EQ(box("loginNameBox")->text(), "Admin");
}

TEST_F(EditStudentTest, TheLastAdministratorKeepsTheMark)
{
    // The only teacher goes first, so only the administrator student is left.
    data::Table *teachers = shared->accounts.teachers();
    teachers->first();
    teachers->remove();
    open();
    goTo("Admin");
    auto *check = editor->findChild<QCheckBox *>("administratorCheck");
    ASSERT_TRUE(check->isChecked());
    QTest::mouseClick(check, Qt::LeftButton);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains("keeps its Administrator mark"));
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(students()->asString("Administrator"), "T");

    // With a second administrator the first may give the mark up.
    goTo("Mary Jones");
    QTest::mouseClick(check, Qt::LeftButton);
    goTo("Admin");
    messages.clear();
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_TRUE(messages.texts().isEmpty());
    QTest::mouseClick(button("closeButton"), Qt::LeftButton);
    EXPECT_EQ(storedStudents({"Login_Name", "Administrator"}),
              (QList<QStringList>{{"Admin", "F"}, {"Mary Jones", "T"}}));
}

TEST_F(EditStudentTest, ARosterIsPreviewedAndAddedWhollyOnlyWhenConfirmed)
{
    // The roster holds a byte order mark, a quoted name with a comma and doubled quotes, a name
    // already in use, an unknown grade and a repeated student.
    const QString roster = dir.file("class.csv");
    QFile f(roster);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xEF\xBB\xBF"
            "First Name,Last Name,Grade,Teacher,Birth Date,Initial\r\n"
            "Tom,Baker,grade 3,MBROWN,5/3/2012,B\r\n"
            "\"Sean \"\"Shorty\"\"\",\"O'Neil, Jr.\",,,,\r\n"
            "Mary,Jones,,,,\r\n"
            "Lia,Wong,Grade 9,,,\r\n"
            "Tom,Baker,,,,\r\n");
    f.close();
    open();
    goTo("Mary Jones");

    QString shownListing;
    // whenShown runs the handler when the modal preview appears: it keeps the listing, checks that
    // the Add button counts the two students, then presses Add or Cancel, after which importRoster
    // continues.
    auto look = [&](bool confirm) {
        test::whenShown<people::RosterPreview>([&, confirm](people::RosterPreview *preview) {
            shownListing = preview->findChild<QPlainTextEdit *>("previewList")->toPlainText();
            auto *add = preview->findChild<QPushButton *>("addButton");
            EXPECT_EQ(add->text(), "&Add 2 Students");
            QTest::mouseClick(preview->findChild<QPushButton *>(confirm ? "addButton" : "cancelButton"), Qt::LeftButton);
        });
        editor->importRoster(roster);
    };
    look(false);
    // The listing shows grade and teacher as stored ("Grade 3", "mbrown") and the date as
    // 05/03/2012; Sean's login name is cut to 15 characters, "Sean \"Shorty\" O".
    EXPECT_EQ(shownListing, "Will be added (2):\n"
                            "  line 2: Tom B Baker - login name 'Tom Baker', Grade 3, teacher mbrown, born 05/03/2012\n"
                            "  line 3: Sean \"Shorty\" O'Neil, Jr. - login name 'Sean \"Shorty\" O' (cut to 15 characters)\n"
                            "\n"
                            "Will be skipped (3):\n"
                            "  line 4: Mary Jones - the login name 'Mary Jones' is already in use\n"
                            "  line 5: Lia Wong - there is no grade 'Grade 9'\n"
                            "  line 6: Tom Baker - the login name 'Tom Baker' is in the file twice (line 2 gets it)");
    EXPECT_EQ(storedStudents({"Login_Name"}).size(), 2) << "nothing is written on cancel";
    EXPECT_TRUE(messages.texts().isEmpty());

    look(true);
    // Confirming writes both students, shows one message, and gives them 3.db and 4.db in file
    // order after the existing two.
    EXPECT_EQ(messages.texts(), QStringList{"2 students were added from the roster."});
    EXPECT_EQ(storedStudents({"Login_Name", "Grade_Name", "Teacher", "Result_Fname"}),
              (QList<QStringList>{{"Admin", "", "", "1.db"},
                                  {"Mary Jones", "", "", "2.db"},
                                  {"Tom Baker", "Grade 3", "mbrown", "3.db"},
                                  {"Sean \"Shorty\" O", "", "", "4.db"}}));
    // The editor stays on Mary, and its cursor counts the four students.
    EXPECT_EQ(students()->asString("Login_Name"), "Mary Jones") << "the editor stays on its record";
    EXPECT_EQ(students()->recordCount(), 4);
}

TEST_F(EditStudentTest, ARosterCancelledWhileItIsAddedKeepsNothing)
{
    const QString roster = dir.file("class.csv");
    QFile f(roster);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("First Name;Last Name\n");
    // Two hundred rows separated by semicolons give the progress window time to be cancelled.
    for (int i = 0; i < 200; ++i)
        f.write(QStringLiteral("Kid;Number %1\n").arg(i).toUtf8());
    f.close();
    open();
    const auto before = storedStudents({"Login_Name"});
    // Another program writes to the student file, so the import waits at its
    // start until the test has pressed Esc.
    data::Connection other;
    // The second connection takes a write transaction on the student file, so the import blocks at
    // its start while the test presses Esc.
    other.open(students()->filePath(), false);
    other.exec("BEGIN IMMEDIATE");
    QString progressTitle;
    // The preview handler arranges the progress handler before pressing Add; the progress handler
    // presses Esc and then rolls back the other transaction, which lets the import go on and find
    // the cancel.
    test::whenShown<people::RosterPreview>([&](people::RosterPreview *preview) {
        test::whenShown<QDialog>([&](QDialog *progress) {
            progressTitle = progress->windowTitle();
            QTest::keyClick(progress, Qt::Key_Escape);
            other.exec("ROLLBACK");
        });
        QTest::keyClick(preview->findChild<QPushButton *>("addButton"), Qt::Key_Space);
    });
    editor->importRoster(roster);

    EXPECT_EQ(progressTitle, "Import Students");
    // The cancel shows exactly one message, and the stored students are unchanged.
    EXPECT_EQ(messages.texts(),
              QStringList{"The import was cancelled. No student was added from the roster."});
    EXPECT_EQ(storedStudents({"Login_Name"}), before);
}

} // namespace
