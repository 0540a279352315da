// The New Student Wizard, offscreen, on a temporary installation: the boxes
// and lists on the shared student table, the login name, Finish, the ways of
// closing, and the guided tour with a recording character.
#include "people/newstudentwizard.h"
#include "people/passwords.h"

#include "assistant/speakingcharacter.h"
#include "data/sharedtables.h"
#include "data/table.h"
#include "support/recordingagent.h"
#include "support/scriptedmessages.h"
#include "support/testsupport.h"
#include "support/qstringprinter.h"
#include "ui/dbcontrols.h"
#include "base/error.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace vordana;
using people::NewStudentWizard;
using State = data::Table::State;

namespace {

// Each test gets a fresh installation in its own temporary directory: the constructor creates the
// tables and adds two teachers and two grades. It then opens the shared tables and builds a wizard
// over their accounts, with a speaking character whose agent only records the calls made to it.
class NewStudentWizardTest : public ::testing::Test {
protected:
    NewStudentWizardTest()
    {
        // The table files must exist before addRecord can open them, and the teachers and grades
        // are written before the shared tables open, so the wizard's lists find them.
        test::makeInstallationTables(dir.path());
        addRecord("TEACHER.DB", {{"Login_Name", "mbrown"}, {"Last_Name", "Brown"}, {"First_Name", "Margaret"}});
        addRecord("TEACHER.DB", {{"Login_Name", "tgreen"}, {"Last_Name", "Green"}, {"First_Name", "Tom"}});
        addRecord("grades.db", {{"Grade_Name", "Grade 2"}});
        addRecord("grades.db", {{"Grade_Name", "Grade 3"}});
        dataModule = test::makeSharedTables();
        test::openSharedTables(*dataModule);
        // The character takes ownership of the agent, so the fixture keeps only a raw pointer to
        // read and clear the recorded calls; it stays valid as long as speakingCharacter lives.
        auto owned = std::make_unique<test::RecordingAgent>();
        agent = owned.get();
        speakingCharacter = std::make_unique<assistant::SpeakingCharacter>(std::move(owned));
        // The wizard comes last because it needs both the opened accounts and the character.
        wizard = std::make_unique<NewStudentWizard>(dataModule->accounts, *speakingCharacter);
    }

    // Appends and posts one record directly to a file through a cursor of its own, bypassing the
    // shared tables; only the named fields are set.
    void addRecord(const QString &file, const QList<std::pair<QString, QString>> &values)
    {
        data::Table t;
        t.setTableName(dir.file(file));
        t.open();
        t.append();
        for (const auto &[field, value] : values)
            t.setString(field, value);
        t.post();
    }

    // The student records as stored in the file, read by a cursor of its own.
    QList<QStringList> storedStudents(const QStringList &fields)
    {
        // A separate cursor means a record still pending on the shared students cursor does not
        // show up here; only posted records do.
        data::Table t;
        t.setTableName(dir.file("Students.DB"));
        t.open();
        return t.readAll(fields);
    }

    data::Table *students() const { return dataModule->accounts.students(); }

    // Looks a widget up by object name, so renaming a widget in the wizard breaks these lookups.
    // When nothing is found it records a failure naming the widget but still returns null.
    template <class T> T *control(const char *name) const
    {
        T *found = wizard->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QLineEdit *box(const char *name) const { return control<QLineEdit>(name); }
    QPushButton *finishButton() const { return control<QPushButton>("finishButton"); }
    QPushButton *cancelButton() const { return control<QPushButton>("cancelButton"); }
    QWidget *hat() const { return control<QWidget>("tourHat"); }

    // Waiting until the window is active matters because clicks into boxes, focus checks and Tab
    // presses all depend on the window having keyboard focus.
    void open()
    {
        wizard->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(wizard.get()));
    }

    // Clicks into a box, as a user does.
    void focusBox(const char *name)
    {
        // The assertion stops the helper if the click did not move focus, which would otherwise
        // make later typing go to the wrong box.
        QLineEdit *edit = box(name);
        QTest::mouseClick(edit, Qt::LeftButton);
        ASSERT_TRUE(edit->hasFocus()) << name;
    }
    // Clicks into a box and types text in place of what it holds.
    void enter(const char *name, const QString &text)
    {
        focusBox(name);
        // Selecting everything and pressing Backspace empties the box, so the keystrokes replace
        // the old text instead of adding to it; with empty text the box is simply left empty.
        box(name)->selectAll();
        QTest::keyClick(box(name), Qt::Key_Backspace);
        QTest::keyClicks(box(name), text);
    }
    // Sends Tab to whichever widget has focus, so focus moves as it does for a user, and leaving a
    // name box fires the login name forming.
    void tab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }

    // The Tab after each name matters, because the login name is formed only when a name box loses
    // focus.
    void typeNames(const QString &first, const QString &last)
    {
        enter("firstNameBox", first);
        tab();
        enter("lastNameBox", last);
        tab();
    }

    // Runs the wizard modally; steps act inside it and must end it.
    int runModal(const std::function<void()> &steps)
    {
        // A zero-delay timer with the wizard as context runs the steps once exec's event loop has
        // started. If the steps leave the wizard open, the failure is recorded and done(-1) ends
        // exec so the test cannot hang.
        QTimer::singleShot(0, wizard.get(), [&] {
            steps();
            if (wizard->isVisible()) {
                ADD_FAILURE() << "the wizard is still open";
                wizard->done(-1);
            }
        });
        // The by-reference captures stay valid because exec blocks until the timer's lambda has
        // run and the dialog has closed.
        return wizard->exec();
    }

    // Members are destroyed in reverse order, so the wizard goes first and the temporary directory
    // last, after every table on its files.
    test::TempDir dir;
    // Collects the messages the code under test shows; tests read them through shown() and texts()
    // and empty them with clear().
    test::ScriptedMessages messages;
    std::unique_ptr<data::SharedTables> dataModule;
    test::RecordingAgent *agent = nullptr;
    std::unique_ptr<assistant::SpeakingCharacter> speakingCharacter;
    std::unique_ptr<NewStudentWizard> wizard;
};

// The character's calls for the wizard's tour after it has been loaded.
QStringList tourCalls(const QWidget &window)
{
    // The title bar height is taken as the full difference between the frame height and the client
    // height. For example, a 430 high frame around a 400 high window gives 30.
    const QRect frame = window.frameGeometry();
    const int titleBar = frame.height() - window.height();
    // For each named control, the expected calls are a move beside it followed by a gesture at its
    // screen point. With the frame at (100,200), a 30 high title bar and the control at (20,50) in
    // the window, the gesture is "GestureAt 120 280".
    auto point = [&](const char *name) {
        const QPoint at = window.findChild<QWidget *>(QString::fromLatin1(name))->mapTo(&window, QPoint(0, 0));
        const int x = frame.x() + at.x();
        const int y = frame.y() + titleBar + at.y();
        return QStringList{test::RecordingAgent::moveBeside(window, at, 1000),
                           QStringLiteral("GestureAt %1 %2").arg(x).arg(y)};
    };
    // Each speech is recorded as "Speak" and its text, ending with a bar.
    auto speak = [](const QString &text) { return QStringList{QStringLiteral("Speak %1|").arg(text)}; };
    // The order of this list is compared exactly: show the character, greet, point at the heading,
    // the first name box and the hat with speeches in between, play three animations, then hide.
    return QStringList{QStringLiteral("Show 0")} + speak(QStringLiteral("Hello. I am Merlin.")) +
           speak(QStringLiteral(R"(\Map="Welcome to Vordana."="Welcome to Vordana."\)")) + point("heading") +
           speak(QStringLiteral("This is the new student wizard.")) + point("firstNameBox") +
           speak(QStringLiteral(R"(In order to use \map="Vordana"="Vordana"\ you need to be registered as a user. )"
                                R"(Please complete the information requested and click the Finish button.)")) +
           QStringList{QStringLiteral("Play Blink")} +
           speak(QStringLiteral("In the future, I will refer to you by your first name so be sure to enter it the "
                                "way you prefer to be called.")) +
           speak(QStringLiteral(
               "Your login name will be automatically created so do not worry about what to enter there.")) +
           speak(QStringLiteral("Your birth date and social security number are optional.")) + point("tourHat") +
           speak(QStringLiteral("Whenever you see a picture of my hat in the lower right hand corner (like this "
                                "one), you can get help by clicking on it.")) +
           QStringList{QStringLiteral("Play Confused")} +
           speak(QStringLiteral("So if you are confused, click the picture of my hat.")) +
           QStringList{QStringLiteral("Play Greet")} + speak(QStringLiteral("Thank you for your attention!")) +
           QStringList{QStringLiteral("Hide 0")};
}

// Checks the visible texts, the fixed size, the hat's place, the window's centring on screen, and
// the full Tab order from the first box round to the hat.
TEST_F(NewStudentWizardTest, LooksTheWayTheUserIsToldAndTabsInOrder)
{
    EXPECT_EQ(wizard->windowTitle(), QStringLiteral("New Student Wizard"));
    EXPECT_EQ(control<QLabel>("heading")->text(), QStringLiteral("New Student"));
    EXPECT_TRUE(control<QLabel>("instructions")->text().contains(QStringLiteral("Finish")));
    EXPECT_EQ(control<QLabel>("teacherLabel")->text(), QStringLiteral("Teacher"));
    EXPECT_EQ(control<QCheckBox>("administratorCheck")->text(), QStringLiteral("Administrator"));
    EXPECT_EQ(finishButton()->text(), QStringLiteral("&Finish"));
    EXPECT_EQ(cancelButton()->text(), QStringLiteral("&Cancel"));
    // Equal minimum and maximum sizes mean the user cannot resize the wizard.
    EXPECT_EQ(wizard->minimumSize(), wizard->maximumSize());

    open();
    EXPECT_EQ(hat()->cursor().shape(), Qt::WhatsThisCursor);
    const QRect hatRect(hat()->mapTo(wizard.get(), QPoint(0, 0)), hat()->size());
    // The hat must lie in the lower right quarter; for a 400 wide window its left edge must be
    // past 300.
    EXPECT_GT(hatRect.left(), wizard->width() * 3 / 4);
    EXPECT_GT(hatRect.top(), wizard->height() * 3 / 4);
    // The window may be off the screen's centre by at most the frame's extra width across, and by
    // that plus the title bar's height down.
    const QPoint offCentre = wizard->geometry().center() - wizard->screen()->availableGeometry().center();
    const int frame = wizard->frameGeometry().width() - wizard->width();
    EXPECT_LE(qAbs(offCentre.x()), frame);
    EXPECT_LE(qAbs(offCentre.y()), frame + wizard->frameGeometry().height() - wizard->height());

    const QStringList expected = {"firstNameBox", "initialBox", "lastNameBox",  "loginNameBox",
                                  "birthDateBox", "ssNumberBox", "gradeList",    "teacherList",
                                  "administratorCheck", "finishButton", "cancelButton",  "tourHat"};
    // Walks the focus chain once round from the first box. It ignores widgets not in the list and
    // keeps only the first visit of each name, so the result is the order in which listed widgets
    // are first reached.
    QStringList chain;
    QWidget *first = box("firstNameBox");
    QWidget *w = first;
    do {
        if (expected.contains(w->objectName()) && !chain.contains(w->objectName()))
            chain << w->objectName();
        w = w->nextInFocusChain();
    } while (w != first);
    EXPECT_EQ(chain, expected);
    // On opening, focus starts in the first name box.
    EXPECT_EQ(QApplication::focusWidget(), first);
}

// Typing goes into the pending insert on the shared cursor straight away, yet nothing reaches the
// file before Finish. Rejecting discards the record, and the next opening starts a new empty one.
TEST_F(NewStudentWizardTest, EachOpeningAppendsAnEmptyPendingRecord)
{
    open();
    EXPECT_EQ(students()->state(), State::Insert);
    enter("firstNameBox", QStringLiteral("Mary"));
    EXPECT_EQ(students()->asString("First_Name"), QStringLiteral("Mary"));
    EXPECT_TRUE(storedStudents({"First_Name"}).isEmpty());

    wizard->reject();
    open();
    EXPECT_EQ(students()->state(), State::Insert);
    EXPECT_TRUE(box("firstNameBox")->text().isEmpty());
}

// The login name is formed as the first name, a space and the last name. While the last name is
// still empty this gives "Mary " with a trailing space.
TEST_F(NewStudentWizardTest, LeavingANameBoxFormsTheLoginName)
{
    open();
    enter("firstNameBox", QStringLiteral("Mary"));
    tab();
    EXPECT_EQ(box("loginNameBox")->text(), QStringLiteral("Mary "));
    enter("lastNameBox", QStringLiteral("Jones"));
    tab();
    EXPECT_EQ(box("loginNameBox")->text(), QStringLiteral("Mary Jones"));
    EXPECT_EQ(students()->asString("Login_Name"), QStringLiteral("Mary Jones"));

    // A name typed by hand is replaced when a name box is left again, even
    // when nothing in that box changed.
    enter("loginNameBox", QStringLiteral("mj"));
    EXPECT_EQ(students()->asString("Login_Name"), QStringLiteral("mj"));
    // Clicking into the last name box and tabbing out without typing still re-forms the login
    // name, overwriting "mj".
    focusBox("lastNameBox");
    tab();
    EXPECT_EQ(box("loginNameBox")->text(), QStringLiteral("Mary Jones"));

    // Leaving by a click elsewhere counts as well; the name is cut to 15.
    enter("firstNameBox", QStringLiteral("Christopher"));
    enter("lastNameBox", QStringLiteral("Richardson"));
    // Clicking the initial box takes focus from the last name box, which counts as leaving it. The
    // name is cut at 15 characters: "Christopher" (11), a space (1) and "Ric" (3).
    focusBox("initialBox");
    EXPECT_EQ(box("loginNameBox")->text(), QStringLiteral("Christopher Ric"));
    EXPECT_EQ(students()->asString("Login_Name"), QStringLiteral("Christopher Ric"));
}

TEST_F(NewStudentWizardTest, FinishStopsAtTheFirstMissingNameAndKeepsEverything)
{
    // Each case names the one message Finish must show. The checks run in the order first name,
    // last name, login name, so the second case still reports the first name although the last
    // name is filled.
    struct Case {
        QString first, last;
        bool clearLogin;
        QString message;
    };
    const Case cases[] = {
        {QString(), QString(), false, QStringLiteral("First name must be completed!")},
        {QString(), QStringLiteral("Jones"), false, QStringLiteral("First name must be completed!")},
        {QStringLiteral("Mary"), QString(), false, QStringLiteral("Last name must be completed!")},
        {QStringLiteral("Mary"), QStringLiteral("Jones"), true, QStringLiteral("Login name must be completed!")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        open();
        typeNames(c.first, c.last);
        // With both names typed the login name has been formed, so it must be cleared by hand to
        // reach the login name check.
        if (c.clearLogin)
            enter("loginNameBox", QString());
        // Clearing here makes sure that only messages shown by the click on Finish are counted.
        messages.clear();
        QTest::mouseClick(finishButton(), Qt::LeftButton);

        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.shown()[0].text, c.message);
        EXPECT_EQ(messages.shown()[0].icon, Messages::Icon::Error);
        EXPECT_EQ(messages.shown()[0].buttons, Messages::Buttons::Ok);
        EXPECT_TRUE(wizard->isVisible());
        // A refused Finish leaves the record pending with every box as typed, and posts nothing.
        EXPECT_EQ(students()->state(), State::Insert);
        EXPECT_EQ(box("firstNameBox")->text(), c.first);
        EXPECT_EQ(box("lastNameBox")->text(), c.last);
        EXPECT_TRUE(storedStudents({"Login_Name"}).isEmpty());
        // Rejecting discards this case's pending record before the next opening appends a new one.
        wizard->reject();
    }
}

// The login name must not match any stored student or teacher, ignoring letter case. "Mary JONES"
// clashes with the student "Mary Jones", and "TGREEN" clashes with the teacher "tgreen".
TEST_F(NewStudentWizardTest, FinishRefusesALoginNameAnotherStudentOrTeacherHasAfterTheNameChecks)
{
    addRecord("Students.DB", {{"Login_Name", "Mary Jones"}});
    open();
    typeNames(QStringLiteral("Mary"), QStringLiteral("JONES")); // another student, letter case ignored
    QTest::mouseClick(finishButton(), Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(
                                    "The login name 'Mary JONES' is already used by another student or teacher. "
                                    "Type a different login name.")});
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_EQ(students()->state(), State::Insert);
    EXPECT_EQ(box("loginNameBox")->text(), QStringLiteral("Mary JONES"));

    messages.clear();
    enter("loginNameBox", QStringLiteral("TGREEN")); // a teacher's login name
    QTest::mouseClick(finishButton(), Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(
                                    "The login name 'TGREEN' is already used by another student or teacher. "
                                    "Type a different login name.")});

    // An empty first name is still reported first.
    messages.clear();
    // Clicking into the login name box leaves the emptied first name box and re-forms the login
    // name. Typing then sets it back to a taken name, yet the empty first name is still the one
    // reported.
    enter("firstNameBox", QString());
    enter("loginNameBox", QStringLiteral("Mary Jones"));
    QTest::mouseClick(finishButton(), Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("First name must be completed!")});

    messages.clear();
    // Tabbing out re-forms the login name as "Maria JONES", which is free, so Finish posts it
    // after the student stored earlier.
    enter("firstNameBox", QStringLiteral("Maria"));
    tab();
    QTest::mouseClick(finishButton(), Qt::LeftButton);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
    EXPECT_EQ(storedStudents({"Login_Name"}), (QList<QStringList>{{"Mary Jones"}, {"Maria JONES"}}));
}

TEST_F(NewStudentWizardTest, FinishPostsTheStudentAndNamesTheResultTable)
{
    open();
    typeNames(QStringLiteral("Mary"), QStringLiteral("Jones"));
    // The birth date is typed as digits; the stored value shows that "05032012" is read as month,
    // day and year, giving 3 May 2012.
    enter("initialBox", QStringLiteral("A"));
    enter("birthDateBox", QStringLiteral("05032012"));
    tab();
    enter("ssNumberBox", QStringLiteral("123-45-6789"));
    EXPECT_TRUE(control<ui::DbLookupCombo>("gradeList")->chooseMatching(QStringLiteral("Grade 3")));
    // The teacher list matches on the shown last name, so "Gr" picks Green.
    EXPECT_TRUE(control<ui::DbLookupCombo>("teacherList")->chooseMatching(QStringLiteral("Gr")));
    // The box shows the chosen teacher as the list does, while the record
    // holds the login name.
    EXPECT_EQ(control<ui::DbLookupCombo>("teacherList")->currentText(), QStringLiteral("Green"));
    QTest::mouseClick(finishButton(), Qt::LeftButton);

    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_EQ(wizard->result(), QDialog::Accepted);
    // After Finish the cursor is back in Browse and the dialog has been accepted. The untouched
    // Administrator and Password fields are stored empty, and the first student posted gets number
    // 1 and result table name "1.db".
    EXPECT_EQ(students()->state(), State::Browse);
    const QStringList fields = {"First_Name", "Initial", "Last_Name", "Login_Name", "Birth_DateTime",
                                "SS_Number",  "Grade_Name", "Teacher", "Administrator", "Password",
                                "Student_Number", "Result_Fname"};
    const QList<QStringList> expected = {{"Mary", "A", "Jones", "Mary Jones", QDate(2012, 5, 3).toString(Qt::ISODate),
                                          "123-45-6789", "Grade 3", "tgreen", "", "", "1", "1.db"}};
    EXPECT_EQ(storedStudents(fields), expected);
}

TEST_F(NewStudentWizardTest, ExecAcceptsAfterFinishAndStoresTheAdministratorBoxAsTouched)
{
    // Never touched, checked, checked and cleared again.
    const std::pair<int, QString> cases[] = {{0, QString()}, {1, QStringLiteral("T")}, {2, QStringLiteral("F")}};
    for (const auto &[clicks, stored] : cases) {
        // Structured bindings cannot be captured by a lambda before C++20, so the click count is
        // copied into an init-capture.
        const int result = runModal([&, clicks = clicks] {
            const QString name = QStringLiteral("Pupil%1").arg(clicks);
            QTest::keyClicks(box("firstNameBox"), name);
            QTest::keyClicks(box("lastNameBox"), QStringLiteral("Smith"));
            // No box is left by focus here, so the login name is typed directly instead of being
            // formed.
            QTest::keyClicks(box("loginNameBox"), name);
            for (int i = 0; i < clicks; ++i)
                control<QCheckBox>("administratorCheck")->click();
            finishButton()->click();
        });
        EXPECT_EQ(result, QDialog::Accepted);
    }
    // The three accepted runs get result tables "1.db", "2.db" and "3.db" in the order they were
    // posted.
    const QList<QStringList> expected = {{"Pupil0", "", "1.db"}, {"Pupil1", "T", "2.db"}, {"Pupil2", "F", "3.db"}};
    EXPECT_EQ(storedStudents({"Login_Name", "Administrator", "Result_Fname"}), expected);
}

TEST_F(NewStudentWizardTest, ABadSocialSecurityNumberIsThrownAndNothingIsPosted)
{
    open();
    typeNames(QStringLiteral("Mary"), QStringLiteral("Jones"));
    enter("ssNumberBox", QStringLiteral("12345"));
    try {
        // Called directly, finish() throws the pattern error instead of showing it, so the test
        // can check the text and its width.
        wizard->finish();
        ADD_FAILURE() << "a bad social security number was posted";
    } catch (const Error &e) {
        EXPECT_EQ(e.text(), QStringLiteral("SS Number '12345' does not fit the pattern ###-##-####."));
        // A message box wraps its text from 500 pixels on.
        EXPECT_LT(QFontMetrics(QApplication::font()).horizontalAdvance(e.text()), 500);
    }
    // The throw leaves the wizard open, the record pending and the file empty.
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_EQ(students()->state(), State::Insert);
    EXPECT_TRUE(storedStudents({"Login_Name"}).isEmpty());

    // Corrected, the same record goes in with the first number.
    enter("ssNumberBox", QStringLiteral("123-45-6789"));
    // The same pending record is posted once the number fits. It still gets "1.db", so the refused
    // attempt used up no number.
    wizard->finish();
    EXPECT_EQ(storedStudents({"Login_Name", "Result_Fname"}), (QList<QStringList>{{"Mary Jones", "1.db"}}));
}

TEST_F(NewStudentWizardTest, AltFFinishesAndAltCCancelsButEnterInANameBoxDoesNot)
{
    open();
    typeNames(QStringLiteral("Mary"), QStringLiteral("Jones"));
    focusBox("lastNameBox");
    // Return in a name box neither finishes nor stores anything.
    QTest::keyClick(box("lastNameBox"), Qt::Key_Return);
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_TRUE(storedStudents({"Login_Name"}).isEmpty());

    QSignalSpy finished(finishButton(), &QPushButton::clicked);
    QTest::keyClick(box("lastNameBox"), Qt::Key_F, Qt::AltModifier);
    // A mnemonic click may reach the button after a short delay, so the spy waits only if the
    // signal has not come yet.
    ASSERT_TRUE(finished.count() == 1 || finished.wait());
    EXPECT_EQ(wizard->result(), QDialog::Accepted);
    EXPECT_EQ(storedStudents({"Login_Name"}), (QList<QStringList>{{"Mary Jones"}}));

    open();
    typeNames(QStringLiteral("Half"), QStringLiteral("Made"));
    QSignalSpy cancelled(cancelButton(), &QPushButton::clicked);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    ASSERT_TRUE(cancelled.count() == 1 || cancelled.wait());
    EXPECT_EQ(wizard->result(), QDialog::Rejected);
    // Alt+C cancels the second record, so the file still holds only the first student.
    EXPECT_EQ(storedStudents({"Login_Name"}).size(), 1);
}

TEST_F(NewStudentWizardTest, HiddenTeacherControlsLeaveNoEmptyBand)
{
    // The room between the lowest shown control and the buttons.
    auto gapAboveButtons = [&](const char *lowest) {
        open();
        const int bottom = control<QWidget>(lowest)->geometry().bottom();
        const int gap = finishButton()->geometry().top() - bottom;
        wizard->reject();
        return gap;
    };
    const int fullHeight = wizard->height();
    const int fullGap = gapAboveButtons("administratorCheck");

    wizard->setTeacherControlsVisible(false);
    // With the teacher controls hidden, the grade list becomes the lowest control and the gap
    // above the buttons must not grow.
    EXPECT_LE(gapAboveButtons("gradeList"), fullGap);
    // The two password rows take the place of the teacher list and the
    // Administrator box.
    const auto height = [this](const char *name) { return control<QWidget>(name)->height(); };
    // The window may grow by at most the two password rows less the hidden teacher list and
    // Administrator box.
    EXPECT_LE(wizard->height(), fullHeight - height("teacherList") - height("administratorCheck") +
                                    height("passwordBox") + height("passwordAgainBox"));

    // Showing the teacher controls again must give back exactly the first height and gap.
    wizard->setTeacherControlsVisible(true);
    EXPECT_EQ(wizard->height(), fullHeight);
    EXPECT_EQ(gapAboveButtons("administratorCheck"), fullGap);
}

TEST_F(NewStudentWizardTest, EveryWayOutWithoutFinishDiscardsTheRecord)
{
    // Cancel, the title bar's close and Escape must each reject the dialog and cancel the insert,
    // leaving the cursor in Browse and storing nothing.
    const std::pair<const char *, std::function<void()>> closers[] = {
        {"Cancel", [&] { QTest::mouseClick(cancelButton(), Qt::LeftButton); }},
        {"title-bar button", [&] { wizard->close(); }},
        {"Escape", [&] { QTest::keyClick(box("lastNameBox"), Qt::Key_Escape); }},
    };
    for (const auto &[what, closeIt] : closers) {
        SCOPED_TRACE(what);
        open();
        typeNames(QStringLiteral("Half"), QStringLiteral("Made"));
        closeIt();
        EXPECT_FALSE(wizard->isVisible());
        EXPECT_EQ(wizard->result(), QDialog::Rejected);
        EXPECT_EQ(students()->state(), State::Browse);
        EXPECT_TRUE(storedStudents({"Login_Name"}).isEmpty());
    }

    // The next account is the only one stored.
    EXPECT_EQ(runModal([&] {
                  QTest::keyClicks(box("firstNameBox"), QStringLiteral("Mary"));
                  QTest::keyClicks(box("lastNameBox"), QStringLiteral("Jones"));
                  QTest::keyClicks(box("loginNameBox"), QStringLiteral("Mary Jones"));
                  finishButton()->click();
              }),
              QDialog::Accepted);
    EXPECT_EQ(storedStudents({"Login_Name", "Result_Fname"}), (QList<QStringList>{{"Mary Jones", "1.db"}}));
    // Cancelling a modal run returns Rejected and leaves the one stored account untouched.
    EXPECT_EQ(runModal([&] { cancelButton()->click(); }), QDialog::Rejected);
    EXPECT_EQ(storedStudents({"Login_Name"}).size(), 1);
    // None of these ways of closing shows a message.
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(NewStudentWizardTest, TabFromCancelReachesTheHatAndSpaceStartsTheTour)
{
    open();
    // Tab from Cancel must reach the hat, and Space on it starts the tour just as a click does.
    cancelButton()->setFocus();
    QTest::keyClick(cancelButton(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), hat());
    QTest::keyClick(hat(), Qt::Key_Space);
    // As the character is not loaded yet, the tour first connects, loads Merlin and sets the
    // language, then runs the expected tour.
    EXPECT_EQ(agent->calls,
              QStringList({"Connected 1", "Load Merlin merlin.acs", "LanguageID 1033"}) + tourCalls(*wizard));
    EXPECT_TRUE(messages.texts().isEmpty());
    // Completing the hide request ends the tour, so the character is no longer left busy.
    agent->complete(speakingCharacter->HideRequest());
}

TEST_F(NewStudentWizardTest, TheHatStartsTheTourAndWhileItPlaysNothingFinishesOrCloses)
{
    open();
    typeNames(QStringLiteral("Mary"), QStringLiteral("Jones"));
    QTest::mouseClick(hat(), Qt::LeftButton);
    // The tour's calls are all made during the click; only the final hide stays pending, which
    // keeps the character busy.
    EXPECT_EQ(agent->calls,
              QStringList({"Connected 1", "Load Merlin merlin.acs", "LanguageID 1033"}) + tourCalls(*wizard));
    EXPECT_TRUE(speakingCharacter->Busy());

    // A second click while it plays does nothing.
    agent->calls.clear();
    // A second click while the character is busy makes no calls at all.
    QTest::mouseClick(hat(), Qt::LeftButton);
    EXPECT_TRUE(agent->calls.isEmpty());

    // While the tour plays, Finish shows "Merlin is not finished!", and each of Cancel, close and
    // Escape shows "Never interrupt Merlin!", all as errors.
    QTest::mouseClick(finishButton(), Qt::LeftButton);
    QTest::mouseClick(cancelButton(), Qt::LeftButton);
    wizard->close();
    QTest::keyClick(box("firstNameBox"), Qt::Key_Escape);
    EXPECT_EQ(messages.texts(), QStringList({"Merlin is not finished!", "Never interrupt Merlin!",
                                             "Never interrupt Merlin!", "Never interrupt Merlin!"}));
    for (const auto &shown : messages.shown())
        EXPECT_EQ(shown.icon, Messages::Icon::Error);
    // None of these attempts closes the wizard, ends the insert, clears the login name or posts
    // anything.
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_EQ(students()->state(), State::Insert);
    EXPECT_EQ(box("loginNameBox")->text(), QStringLiteral("Mary Jones"));
    EXPECT_TRUE(storedStudents({"Login_Name"}).isEmpty());

    // Once the character is gone, Finish works.
    agent->complete(speakingCharacter->HideRequest());
    EXPECT_FALSE(speakingCharacter->Busy());
    EXPECT_EQ(agent->calls, QStringList{"Unload Merlin"});
    QTest::mouseClick(finishButton(), Qt::LeftButton);
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_EQ(storedStudents({"Login_Name"}), (QList<QStringList>{{"Mary Jones"}}));
}

TEST_F(NewStudentWizardTest, FirstStartTakesOverMerlinAndCreatesAnAdministrator)
{
    // What start-up does before opening the wizard.
    speakingCharacter->LoadCharacter(QStringLiteral("Merlin"), QStringLiteral("merlin.acs"));
    speakingCharacter->setBusy(false);
    agent->calls.clear();
    wizard->setTeacherControlsVisible(false);
    // With this flag set, opening the wizard plays the tour at once.
    wizard->setFirstStartTour(true);

    open();
    // The positions are those of the window as it opens (the hat's tour
    // checks them on a settled window).
    auto withoutPositions = [](QStringList calls) {
        calls.removeIf([](const QString &c) { return c.startsWith("MoveTo") || c.startsWith("GestureAt"); });
        return calls;
    };
    EXPECT_EQ(withoutPositions(agent->calls), withoutPositions(tourCalls(*wizard)));
    // Equal sizes show the first-start tour makes no connect or load calls of its own.
    EXPECT_EQ(agent->calls.size(), tourCalls(*wizard).size());
    EXPECT_TRUE(speakingCharacter->Busy());
    // Playing the first-start tour clears the flag, so later openings do not replay it.
    EXPECT_FALSE(wizard->firstStartTour());
    for (const char *name : {"teacherLabel", "teacherList", "administratorCheck"})
        EXPECT_FALSE(control<QWidget>(name)->isVisible()) << name;
    for (const char *name : {"passwordBox", "passwordAgainBox"})
        EXPECT_TRUE(control<QWidget>(name)->isVisible()) << name;

    typeNames(QStringLiteral("Ada"), QStringLiteral("Admin"));
    QTest::keyClicks(control<QLineEdit>("passwordBox"), QStringLiteral("Quill"));
    QTest::keyClicks(control<QLineEdit>("passwordAgainBox"), QStringLiteral("Quill"));
    // Closing during the tour is refused with the same message as in the hat's tour.
    wizard->close();
    EXPECT_EQ(messages.texts(), QStringList{"Never interrupt Merlin!"});
    agent->complete(speakingCharacter->HideRequest());
    EXPECT_EQ(agent->calls.last(), QStringLiteral("Unload Merlin"));
    EXPECT_FALSE(speakingCharacter->Busy());

    QTest::mouseClick(finishButton(), Qt::LeftButton);
    EXPECT_EQ(wizard->result(), QDialog::Accepted);
    // The first account created this way is stored as an administrator with no teacher, and its
    // Password field holds "*".
    EXPECT_EQ(storedStudents({"Login_Name", "Administrator", "Teacher", "Result_Fname", "Password"}),
              (QList<QStringList>{{"Ada Admin", "T", "", "1.db", "*"}}));
    // The stored hash matches the lower-case "quill" although "Quill" was typed.
    EXPECT_TRUE(people::passwordMatches(QStringLiteral("quill"), storedStudents({"Password_Hash"}).value(0).value(0)));

    // After the run start-up shows the controls again; the hat's tour now
    // loads the character itself.
    wizard->setTeacherControlsVisible(true);
    open();
    for (const char *name : {"teacherLabel", "teacherList", "administratorCheck"})
        EXPECT_TRUE(control<QWidget>(name)->isVisible()) << name;
    for (const char *name : {"passwordBox", "passwordAgainBox"})
        EXPECT_FALSE(control<QWidget>(name)->isVisible()) << name;
    // The password box shows nothing of the account created before.
    EXPECT_EQ(control<QLineEdit>("passwordBox")->text(), QString()) << "nothing of the last password stays";
    agent->calls.clear();
    QTest::mouseClick(hat(), Qt::LeftButton);
    // With Merlin unloaded at the end of the first-start tour, the hat's tour must connect and
    // load the character again.
    EXPECT_EQ(agent->calls.mid(0, 2), QStringList({"Connected 1", "Load Merlin merlin.acs"}));
}

} // namespace
