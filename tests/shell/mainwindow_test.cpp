// The main window with the real login window, wizard and shared tables,
// offscreen, with the message service scripted and a recording character.
#include "assistant/hatimage.h"
#include "assistant/speakingcharacter.h"
#include "data/aliases.h"
#include "data/sharedtables.h"
#include "data/programvalues.h"
#include "data/table.h"
#include "people/newstudentwizard.h"
#include "people/passwords.h"
#include "session/lessontree.h"
#include "results/resultstables.h"
#include "results/resultswindow.h"
#include "session/sessionwindow.h"
#include "shell/aboutbox.h"
#include "shell/colourresolution.h"
#include "shell/logindialog.h"
#include "exchange/importexportwindow.h"
#include "exchange/refusals.h"
#include "shell/mainwindow.h"
#include "shell/singlecopy.h"
#include "shell/splash.h"
#include "shell/startup.h"
#include "shell/updatereminder.h"
#include "support/qstringprinter.h"
#include "support/recordingagent.h"
#include "support/fusefolder.h"
#include "support/scriptedmessages.h"
#include "support/silentplayer.h"
#include "support/testsupport.h"
#include "support/whenshown.h"
#include "ui/dbcontrols.h"
#include "ui/shellopen.h"
#include "update/internetupdatewindow.h"
#include "update/vendorhost.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocalSocket>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <gtest/gtest.h>

using namespace vordana;
using vordana::test::whenShown;

namespace {

// Clicks the radio button in loginTypeBox whose caption equals type once the '&' accelerator marks
// are removed, so "&Teacher" matches "Teacher". If no caption matches, nothing is clicked and the
// login type stays as it was.
void chooseLoginType(shell::LoginDialog *login, const QString &type)
{
    for (QRadioButton *r : login->findChild<QWidget *>("loginTypeBox")->findChildren<QRadioButton *>())
        if (r->text().remove('&') == type)
            r->click();
}

// Fills in the login window the way a person would and presses OK. A failed assertion returns from
// logIn before OK is clicked, so the waiting start() then sees a window that was never accepted.
// An empty password leaves the password box as it is.
void logIn(shell::LoginDialog *login, const QString &name, const QString &password = QString(),
           bool teacher = false)
{
    chooseLoginType(login, teacher ? "Teacher" : "Student");
    // Teachers and students are picked from two different lookup lists, so the list must match the
    // login type chosen just above.
    auto *list = login->findChild<ui::DbLookupCombo *>(teacher ? "teacherList" : "studentList");
    ASSERT_NE(list, nullptr);
    // chooseMatching gives false when no entry of the list matches the name; the assertion then
    // stops here.
    ASSERT_TRUE(list->chooseMatching(name));
    if (!password.isEmpty())
        login->findChild<QLineEdit *>("passwordBox")->setText(password);
    login->findChild<QPushButton *>("okButton")->click();
}

// Types into one of the New Student Wizard's boxes, as leaving it would.
void enter(people::NewStudentWizard *wizard, const char *box, const QString &text)
{
    // The assertion message names the box, because a wrong object name would otherwise fail
    // without saying which one.
    auto *edit = wizard->findChild<ui::DbEdit *>(box);
    ASSERT_NE(edit, nullptr) << box;
    edit->setText(text);
    // Only setting the text does not reach the account record; commit is what stores it.
    edit->commit();
}

// Gives null if the wizard has no child with that name.
QWidget *administratorCheck(people::NewStudentWizard *wizard)
{
    return wizard->findChild<QWidget *>("administratorCheck");
}

// Each test gets its own installation folder and a started program over it. The shell opener is
// replaced, so links and documents are collected in opened instead of going to the desktop.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        layOutInstallation("school");
        // The opener captures this. TearDown clears it before the fixture goes away, so a late
        // call cannot reach a destroyed fixture.
        setShellOpener([this](const QUrl &url) { opened << url; });
        startProgram();
    }
    void TearDown() override
    {
        setShellOpener({});
        stopProgram();
    }

    // A fresh installation in the test's directory, with no alias yet. Its
    // last update check is today, so the monthly reminder stays away unless
    // a test asks for it.
    void layOutInstallation(const QString &name) { layOutInstallationAt(dir.file(name)); }
    // The alias file is removed and the aliases reloaded so that each test starts with an empty
    // alias list. The config table is opened on its own, before the shared tables, so startProgram
    // already reads the stored date.
    void layOutInstallationAt(const QString &folder)
    {
        root = folder;
        test::layOutInstallation(root);
        QFile::remove(data::Aliases::fileName());
        data::Aliases::instance().reload();
        data::Table config;
        config.setTableName(root + "/config.DB");
        config.open();
        config.edit();
        // Today's date keeps updateReminderDue false; the reminder tests set an old date on
        // purpose.
        config.setDate("Last_Update_Check", QDate::currentDate());
        config.post();
    }

    // Creates the windows and the shared tables over root, as the program does
    // when it starts.
    void startProgram()
    {
        // enterRoot comes first, because the shared tables are made and opened over the current
        // root.
        shell::enterRoot(root);
        shared = test::makeSharedTables();
        test::openSharedTables(*shared);
        // The character takes ownership of the agent. recorder keeps a plain pointer to it, which
        // stays valid until speakingCharacter is reset in stopProgram.
        auto agent = std::make_unique<test::RecordingAgent>();
        recorder = agent.get();
        speakingCharacter = std::make_unique<assistant::SpeakingCharacter>(std::move(agent));
        login = std::make_unique<shell::LoginDialog>(shared->accounts, shared->student, *speakingCharacter);
        newStudent = std::make_unique<people::NewStudentWizard>(shared->accounts, *speakingCharacter);
        colourAdvice = std::make_unique<shell::ColourResolutionDialog>();
        resultsModule = std::make_unique<results::ResultsTables>();
        // The session window gets its own agent and a silent player, so the calls recorded in
        // recorder come only from the character shared by the other windows.
        sessionWindow = std::make_unique<session::SessionWindow>(shared->lesson, shared->student, shared->phrases, *speakingCharacter,
                                                               std::make_unique<test::RecordingAgent>(),
                                                               std::make_unique<test::SilentPlayer>());
        // The objects are made in an order where each one exists before any window that takes a
        // reference to it; moving a line above what it uses would hand over a reference to an
        // object not yet made.
        lessonTree =
            std::make_unique<session::LessonTreeWindow>(shared->lesson, shared->accounts, shared->student, *resultsModule, *sessionWindow, *speakingCharacter);
        impExp = std::make_unique<exchange::ImportExportWindow>();
        resultsWindow = std::make_unique<results::ResultsWindow>(*resultsModule);
        // The settings function reads the settings record each time it is called, so edits to that
        // record made later in a test still reach the update window.
        internetUpdate = std::make_unique<update::InternetUpdateWindow>(
            vendorHost, [this] { return update::VendorSettings::from(*shared->settings.record()); }, root);
        mainWindow = std::make_unique<shell::MainWindow>(shared->registry, shared->lesson, shared->accounts, shared->student, shared->settings, *speakingCharacter, *login, *newStudent, *colourAdvice,
                                                     *lessonTree, *impExp, *resultsWindow, *internetUpdate);
        // main and dm are plain views of the owned objects, used to keep the test bodies short.
        main = mainWindow.get();
        dm = shared.get();
        // As the program does when it makes these windows.
        impExp->setPermission(main->teachersAndAdministratorsOnly());
        internetUpdate->setPermission(main->teachersAndAdministratorsOnly());
    }
    // The main window first, then what it was given.
    void stopProgram()
    {
        mainWindow.reset();
        resultsWindow.reset();
        internetUpdate.reset();
        impExp.reset();
        lessonTree.reset();
        sessionWindow.reset();
        resultsModule.reset();
        colourAdvice.reset();
        newStudent.reset();
        login.reset();
        speakingCharacter.reset();
        shared.reset();
        // The flag belongs to the whole program, not to the fixture, so it is cleared here so the
        // next start in the same process begins as a new one.
        programValues().startupComplete = false;
    }

    // Appends one account and posts it at once. The Administrator field is written only when the
    // table defines it, because teacher tables may not have that field. With an empty password
    // both password fields stay unset, so that account logs in without one.
    void addAccount(data::Table *t, const QString &login, const QString &admin, const QString &password = {})
    {
        t->append();
        t->setString("Login_Name", login);
        if (t->definition().field("Administrator"))
            t->setString("Administrator", admin);
        if (!password.isEmpty()) {
            // The Password field gets only a marker, and the real check uses the hash stored in
            // Password_Hash.
            t->setString("Password", people::passwordSetMarker);
            t->setString("Password_Hash", people::hashPassword(password));
        }
        t->post();
    }

    // Leaves the installation as a finished first start does: no marker, and
    // an administrator after the accounts the test added.
    void finishFirstStart()
    {
        // As the first-start cases show, a marker file brings the wizard back even when an
        // administrator exists.
        QFile::remove(root + "/firststart.txt");
        // The account is added after the test's own accounts, so the order of those accounts is
        // not changed.
        addAccount(dm->accounts.students(), "principal", "T");
    }

    // Finishes the first start and logs in through the real window.
    bool startAs(const QString &name, bool teacher = false, const QString &password = {})
    {
        finishFirstStart();
        whenShown<shell::LoginDialog>([=](shell::LoginDialog *l) { logIn(l, name, password, teacher); });
        return main->start();
    }

    // The first showing with Cancel for every window that comes (after the
    // wizard's tour); the class names of those windows in order.
    QStringList windowsCancelledAtStart()
    {
        // The class names are collected here in the order the windows appear.
        QStringList seen;
        // The lambda refers to cancel itself, so it is declared as a named std::function before
        // the lambda is assigned.
        std::function<void(QDialog *)> cancel = [&](QDialog *d) {
            seen << d->metaObject()->className();
            // Completing the last request ends the first-start tour that goes with the wizard. The
            // handler registers itself again, so the window that comes after the wizard is also
            // cancelled and recorded.
            if (qobject_cast<people::NewStudentWizard *>(d)) {
                recorder->complete(recorder->lastRequest);
                whenShown<QDialog>(cancel);
            }
            d->reject();
        };
        whenShown<QDialog>(cancel);
        // When every window is cancelled, start() must report failure.
        EXPECT_FALSE(main->start());
        return seen;
    }

    // Gives a student account the Administrator mark or takes it away, as
    // the student editor saves it.
    void markAdministrator(const QString &login, const QString &flag)
    {
        // The account is found by its login name. If no account has that name, the assertion stops
        // here before anything is edited.
        data::Table *t = dm->accounts.students();
        ASSERT_TRUE(t->locate({"Login_Name"}, {login}));
        // The record is edited and posted at once, in the same way the student editor saves it, so
        // any reaction to saving takes place here.
        t->edit();
        t->setString("Administrator", flag);
        t->post();
    }

    void showAndActivate()
    {
        // Asks for the window to be shown and made active, then polls every 10 ms for up to 5
        // seconds, because activation arrives through events and does not happen at once.
        main->show();
        main->activateWindow();
        QApplication::setActiveWindow(main);
        QElapsedTimer waited;
        waited.start();
        while (!main->isActiveWindow() && waited.elapsed() < 5000)
            QTest::qWait(10);
        EXPECT_TRUE(main->isActiveWindow());
        // Handles pending events so that visibility and layout changes are done before the test
        // checks isVisible or geometry.
        QCoreApplication::processEvents();
    }

    // Declared first, so it is destroyed last, after every member that still points into the
    // folder.
    test::TempDir dir;
    QString root;
    // Collects each message that is shown, together with its icon and buttons, and answers the
    // messages as a test scripts it.
    test::ScriptedMessages messages;
    std::unique_ptr<data::SharedTables> shared;
    std::unique_ptr<assistant::SpeakingCharacter> speakingCharacter;
    std::unique_ptr<shell::LoginDialog> login;
    std::unique_ptr<people::NewStudentWizard> newStudent;
    std::unique_ptr<shell::ColourResolutionDialog> colourAdvice;
    std::unique_ptr<results::ResultsTables> resultsModule;
    std::unique_ptr<session::SessionWindow> sessionWindow;
    std::unique_ptr<session::LessonTreeWindow> lessonTree;
    std::unique_ptr<results::ResultsWindow> resultsWindow;
    // Declared before internetUpdate, which is made with it, so it is destroyed after that window.
    update::VendorHost vendorHost;
    std::unique_ptr<update::InternetUpdateWindow> internetUpdate;
    std::unique_ptr<exchange::ImportExportWindow> impExp;
    std::unique_ptr<shell::MainWindow> mainWindow;
    // recorder, main and dm are non-owning pointers and are valid only between startProgram and
    // stopProgram.
    test::RecordingAgent *recorder = nullptr;
    shell::MainWindow *main = nullptr;
    data::SharedTables *dm = nullptr;
    // URLs handed to the shell opener, in the order they were given.
    QList<QUrl> opened;
};

// Runs the command; a window of type W that it opens is closed at once.
// Whether one opened.
template <class W> bool opens(const std::function<void()> &command)
{
    // The timer only fires while events are processed, so it can act inside the event loop of a
    // modal window that the command opens. Every 10 ms it rejects a visible modal W and notes that
    // one was shown. If the command returns without showing a W, the result stays false. The timer
    // stops when closer goes out of scope.
    bool shown = false;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&shown] {
        auto *w = qobject_cast<W *>(QApplication::activeModalWidget());
        if (w && w->isVisible()) {
            shown = true;
            w->reject();
        }
    });
    closer.start();
    command();
    return shown;
}

// The exact wording of the reminder. Tests compare against it as a whole, so any change to the
// text must be made in both places.
const QString updateQuestion = QStringLiteral(
    "It has been more than 30 days since you last checked for a software update. Would you like to check now?");

TEST_F(MainWindowTest, FirstStartCreatesTheAdministratorAndLogsIn)
{
    // The date is cleared first, so the later check that the installation day was stored cannot
    // just be reading the date that layOutInstallation wrote.
    dm->settings.record()->edit();
    dm->settings.record()->clearField("Last_Update_Check"); // as a new installation has it
    dm->settings.record()->post();
    QStringList refusals;
    whenShown<people::NewStudentWizard>([&](people::NewStudentWizard *w) {
        // Before the wizard takes input, the recorded request is completed so that the tour ends.
        recorder->complete(recorder->lastRequest); // the first-start tour ends
        enter(w, "firstNameBox", "Ada");
        enter(w, "lastNameBox", "Lovelace");
        enter(w, "loginNameBox", "Ada Lovelace");
        // The first account is made an administrator without asking, so the wizard hides its
        // Administrator check.
        EXPECT_FALSE(administratorCheck(w)->isVisibleTo(w));
        auto *password = w->findChild<QLineEdit *>("passwordBox");
        auto *again = w->findChild<QLineEdit *>("passwordAgainBox");
        ASSERT_TRUE(password && again);
        EXPECT_TRUE(password->isVisibleTo(w));
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
        EXPECT_EQ(again->echoMode(), QLineEdit::Password);
        auto *finish = w->findChild<QPushButton *>("finishButton");
        // The first Finish, with both password boxes empty, gives the first refusal. The second
        // Finish, with two different passwords, gives the second refusal. After both, the wizard
        // is still showing.
        finish->click(); // no password
        QTest::keyClicks(password, "Engine1");
        QTest::keyClicks(again, "Engine2");
        finish->click(); // typed differently
        EXPECT_TRUE(w->isVisible());
        // Typing starts again in the first password box, over what it holds.
        EXPECT_EQ(w->focusWidget(), password);
        EXPECT_EQ(password->selectedText(), "Engine1");
        // The messages are copied before the last Finish, so only the two refusals end up in
        // refusals.
        refusals = messages.texts();
        again->clear();
        // "ENGINE1" differs from "Engine1" only in letter case, so this third Finish is accepted.
        QTest::keyClicks(again, "ENGINE1"); // the letter case does not count
        finish->click();
    });
    // The password is given in lower case at login, which shows that login also ignores letter
    // case.
    whenShown<shell::LoginDialog>([](shell::LoginDialog *l) { logIn(l, "Ada", "engine1"); });

    ASSERT_TRUE(main->start());
    EXPECT_EQ(refusals, (QStringList{"Password must be completed!",
                                     "The two passwords are not the same! Type the same password twice."}));
    EXPECT_FALSE(QFile::exists(root + "/firststart.txt"));
    EXPECT_TRUE(programValues().startupComplete);
    data::Aliases::instance().reload();
    // After the first start, the alias file names the root with a trailing slash.
    EXPECT_EQ(data::Aliases::instance().path("lexhall"), root + "/");
    data::Table *config = dm->settings.record();
    // The config record is refreshed so that it shows what the first start stored on disk, not the
    // values held in memory.
    config->refresh();
    EXPECT_EQ(config->asString("Root_Directory"), root + "/");
    EXPECT_EQ(config->asString("Results_Path"), root + "/results");
    // The installation day counts as the last check: no reminder at once.
    EXPECT_FALSE(messages.texts().contains(updateQuestion));
    EXPECT_EQ(config->asDate("Last_Update_Check"), QDate::currentDate());
    dm->accounts.students()->first();
    // The wizard made exactly one account, which is an administrator and has the first result file
    // name.
    EXPECT_EQ(dm->accounts.students()->recordCount(), 1);
    EXPECT_EQ(dm->accounts.students()->asString("Administrator"), "T");
    EXPECT_EQ(dm->accounts.students()->asString("Result_Fname"), "1.db");
    // The hash is checked against the password as it was first typed.
    EXPECT_TRUE(people::passwordMatches("Engine1", dm->accounts.students()->asString("Password_Hash")));
    EXPECT_FALSE(dm->accounts.students()->asString("Password").isEmpty());
    EXPECT_TRUE(QFile::exists(root + "/results/1.db")); // chosen at login
    // Once the first start is over, the wizard goes back to normal: the Administrator check shows
    // again and the password box is hidden.
    EXPECT_TRUE(administratorCheck(newStudent.get())->isVisibleTo(newStudent.get())); // shown again afterwards
    EXPECT_FALSE(newStudent->findChild<QLineEdit *>("passwordBox")->isVisibleTo(newStudent.get()));

    // isVisible on the menu needs a shown window, so the window is shown and activated before the
    // checks.
    showAndActivate();
    EXPECT_TRUE(main->windowTitle().endsWith(" - Administrator")) << main->windowTitle().toStdString();
    EXPECT_TRUE(main->administrationMenu()->menuAction()->isVisible());
}

// These are taken from the meta-objects, in the same way windowsCancelledAtStart reads className,
// so both sides of a comparison use the same form of the name.
const QString wizardClass = people::NewStudentWizard::staticMetaObject.className();
const QString loginClass = shell::LoginDialog::staticMetaObject.className();

TEST_F(MainWindowTest, ACancelledFirstStartComesBackAtTheNextStart)
{
    // The wizard is cancelled first and then the login that follows it.
    EXPECT_EQ(windowsCancelledAtStart(), (QStringList{wizardClass, loginClass}));
    EXPECT_TRUE(QFile::exists(root + "/firststart.txt")) << "the first start is not done";

    // The program is restarted over the same root, and the marker left behind brings the wizard
    // back once more.
    stopProgram();
    startProgram();
    EXPECT_EQ(windowsCancelledAtStart(), (QStringList{wizardClass, loginClass}));
    EXPECT_TRUE(QFile::exists(root + "/firststart.txt"));
}

TEST_F(MainWindowTest, FirstStartWizardComesWheneverNobodyCanAdminister)
{
    // Each case says whether the marker stays, which accounts exist and whether the wizard should
    // come. In the cases, the wizard comes when the marker is there or when no account can
    // administer; a teacher counts as one who can administer.
    struct Case {
        const char *name;
        bool marker;
        QStringList students; // login names; "!" in front: administrator
        QStringList teachers;
        bool wizard;
    } cases[] = {
        {"fresh installation", true, {}, {}, true},
        {"marker gone, no accounts", false, {}, {}, true},
        {"marker gone, students only", false, {"amy"}, {}, true},
        {"an administrator", false, {"amy", "!boss"}, {}, false},
        {"a teacher", false, {"amy"}, {"mrlee"}, false},
        {"marker with an administrator", true, {"!boss"}, {}, true},
    };
    // Each case gets a numbered folder of its own (school1 to school6), so its accounts do not mix
    // with those of other cases.
    int number = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The tables are still open over the previous root, so the program is stopped before a new
        // installation is laid out.
        stopProgram();
        layOutInstallation(QString("school%1").arg(++number));
        startProgram();
        if (!c.marker)
            QFile::remove(root + "/firststart.txt");
        for (const QString &s : c.students)
            addAccount(dm->accounts.students(), QString(s).remove('!'), s.startsWith('!') ? "T" : "F");
        for (const QString &t : c.teachers)
            addAccount(dm->accounts.teachers(), t, "");

        // Without the wizard, only the login window is expected.
        const QStringList expected = c.wizard ? QStringList{wizardClass, loginClass} : QStringList{loginClass};
        EXPECT_EQ(windowsCancelledAtStart(), expected);
    }
}

TEST_F(MainWindowTest, RolesDecideTitleMenuAndTestResults)
{
    addAccount(dm->accounts.students(), "amy", "F");
    // An administrator student and a teacher, each with a password, for the later changes of user.
    addAccount(dm->accounts.students(), "boss", "T", "Oak");
    addAccount(dm->accounts.teachers(), "mrlee", "", "Chalk");
    ASSERT_TRUE(startAs("amy"));
    showAndActivate();
    EXPECT_EQ(main->windowTitle(), "Vordana - Login Name: amy - Student");
    EXPECT_FALSE(main->administrationMenu()->menuAction()->isVisible());
    EXPECT_FALSE(main->testResultsButton()->isVisible());
    EXPECT_FALSE(main->administrationButton()->isVisible());
    EXPECT_TRUE(main->studentTestingButton()->isVisible());
    // A student who calls the command directly still gets the refusal, even though the button is
    // hidden.
    main->showTestResults();
    EXPECT_EQ(messages.texts().last(), "Only Teachers and Administrators allowed!");

    whenShown<shell::LoginDialog>([](shell::LoginDialog *l) { logIn(l, "mrlee", "Chalk", true); });
    // Logging in again changes the user without restarting the program.
    main->logInAsDifferentUser();
    EXPECT_EQ(main->windowTitle(), "Vordana - Login Name: mrlee - Teacher");
    EXPECT_TRUE(main->administrationMenu()->menuAction()->isVisible());
    EXPECT_TRUE(main->testResultsButton()->isVisible());
    // The teacher login changes who is at work but does not change the current record in the
    // student table.
    EXPECT_EQ(dm->student.student()->asString("Login_Name"), "amy"); // the student stays

    whenShown<shell::LoginDialog>([](shell::LoginDialog *l) { logIn(l, "boss", "Oak"); });
    main->logInAsDifferentUser();
    EXPECT_EQ(main->windowTitle(), "Vordana - Login Name: boss - Administrator");
    // The number of messages is taken before the loop, so any message from either way of opening
    // would raise it.
    const int before = int(messages.texts().size());
    // Allowed: no message, and both the button and the command open the viewer.
    int opened = 0;
    // The same check runs twice: once through the button and once through the action that has the
    // same job.
    for (auto open : {std::function<void()>([this] { main->testResultsButton()->click(); }),
                      std::function<void()>([this] { main->findChild<QAction *>("testResults")->trigger(); })}) {
        // A new handler is registered before each way of opening, so each viewer that opens is
        // counted once and closed.
        whenShown<results::ResultsWindow>([&opened](results::ResultsWindow *viewer) {
            ++opened;
            viewer->reject();
        });
        open();
    }
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(messages.texts().size(), before);
}

// Table files on a network folder lose answers in a lab: the administrator
// hears so once, at login, with where the README explains the server
// store; a student is not troubled with it.
TEST_F(MainWindowTest, AnAdministratorIsWarnedOnceOfTableFilesOnANetworkFolder)
{
    test::FuseFolder share;
    // GTEST_SKIP ends the test here, with the reason the folder could not be mounted.
    if (!share.mounted())
        GTEST_SKIP() << share.why().toStdString();
    // The program is moved onto the mounted folder, so the table files lie on it.
    stopProgram();
    layOutInstallationAt(share.path() + "/school");
    startProgram();
    addAccount(dm->accounts.students(), "amy", "F");
    addAccount(dm->accounts.students(), "boss", "T", "Oak");
    // Only the messages about the network folder are kept, so other messages do not change the
    // counts.
    const auto warnings = [this] {
        return messages.texts().filter("network folder");
    };
    ASSERT_TRUE(startAs("amy"));
    EXPECT_EQ(warnings(), QStringList{});
    // The administrator logs in two times, and the check that follows expects exactly one warning.
    for (int login = 0; login < 2; ++login) {
        whenShown<shell::LoginDialog>([](shell::LoginDialog *l) { logIn(l, "boss", "Oak"); });
        main->logInAsDifferentUser();
    }
    ASSERT_EQ(warnings().size(), 1);
    EXPECT_TRUE(warnings()[0].contains(share.path() + "/school")) << warnings()[0].toStdString();
    EXPECT_TRUE(warnings()[0].contains("(FUSE)"));
    EXPECT_TRUE(warnings()[0].contains("\"A school lab on one server\""));
    // The program is stopped here, while the share is still mounted. share is destroyed before
    // TearDown runs, so without this call the tables would still be open over the folder when it
    // goes.
    stopProgram();
}

// Lesson exchange and the program update are for teachers and
// administrators, at every way in: the File menu, the commands however they
// are reached, "--import", and the windows' own buttons. An administrator
// who loses the mark is refused from that moment on.
TEST_F(MainWindowTest, OnlyTeachersAndAdministratorsExchangeLessonsOrUpdate)
{
    addAccount(dm->accounts.students(), "amy", "F");
    addAccount(dm->accounts.students(), "boss", "T", "Oak");
    addAccount(dm->accounts.teachers(), "mrlee", "", "Chalk");
    ASSERT_TRUE(startAs("amy"));
    showAndActivate();
    // A package path that is given to main->importPackage for every case.
    const QString package = dir.file("vdnExport.VDZ");
    const struct Case {
        const char *who;
        const char *login;
        bool teacher;
        const char *password;
        // demoted and allowed are read together: a demoted administrator is expected to be
        // refused.
        bool demoted; // loses the Administrator mark after logging in
        bool allowed;
    } cases[] = {
        {"student", "amy", false, "", false, false},
        {"teacher", "mrlee", true, "Chalk", false, true},
        {"administrator", "boss", false, "Oak", false, true},
        {"administrator demoted mid-session", "boss", false, "Oak", true, false},
    };
    // The refusals in the order the calls below produce them: exchangeLessons, updateProgram,
    // main's importPackage, then the window's own importPackage, exportLessons, fetchLessons and
    // sendLessons, then checkForUpdate and installUpdate. They are compared as a whole list, so
    // the order of the calls matters.
    const QString update = update::updateRefusal();
    const QStringList refusals = {exchange::exchangeRefusal(),        update,
                                  exchange::importRefusal(),          exchange::importRefusal(),
                                  exchange::exportRefusal(),          exchange::internetLessonsRefusal(),
                                  exchange::submissionRefusal(),      update,
                                  update};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.who);
        // c is captured by reference; it stays valid because start() runs inside the same turn of
        // the loop.
        whenShown<shell::LoginDialog>([&c](shell::LoginDialog *l) { logIn(l, c.login, c.password, c.teacher); });
        main->logInAsDifferentUser();
        // The checks that follow only make sense after a login that was accepted.
        ASSERT_TRUE(login->result() == QDialog::Accepted);
        // The mark is removed after logging in, so the check happens in the middle of the session.
        if (c.demoted)
            markAdministrator(c.login, "F");
        // Messages from the login are cleared, so only this case's refusals are compared.
        messages.clear();

        EXPECT_EQ(main->findChild<QAction *>("importExportLessons")->isVisible(), c.allowed);
        EXPECT_EQ(main->findChild<QAction *>("internetProgramUpdate")->isVisible(), c.allowed);
        EXPECT_TRUE(main->findChild<QAction *>("exit")->isVisible());

        // opens closes any window that appears. A refused command shows its message instead and
        // opens no window.
        EXPECT_EQ(opens<exchange::ImportExportWindow>([this] { main->exchangeLessons(); }), c.allowed);
        EXPECT_EQ(opens<update::InternetUpdateWindow>([this] { main->updateProgram(); }), c.allowed);
        EXPECT_EQ(opens<exchange::ImportExportWindow>([&] { main->importPackage(package); }), c.allowed);
        // Neither a refused import nor a closed import leaves the lesson word table shut.
        EXPECT_TRUE(dm->lesson.words()->isOpen());

        // The window's own actions are called directly, as its buttons would call them, without
        // going through main.
        impExp->importPackage();
        impExp->exportLessons();
        impExp->fetchLessons();
        impExp->sendLessons();
        if (c.allowed) {
            for (const QString &refusal : refusals)
                EXPECT_FALSE(messages.texts().contains(refusal)) << refusal.toStdString();
        } else {
            // The update window's buttons would reach the vendor when allowed.
            internetUpdate->checkForUpdate();
            internetUpdate->installUpdate();
            // Every refusal is shown with the error icon.
            EXPECT_EQ(messages.texts(), refusals);
            for (const test::ScriptedMessages::Shown &m : messages.shown())
                EXPECT_EQ(m.icon, Messages::Icon::Error);
        }
    }
}

// Saving the account one is logged in with applies its rights at once; saving
// another account changes nothing for the one logged in.
TEST_F(MainWindowTest, SavingTheLoggedInAccountAppliesItsRightsAtOnce)
{
    addAccount(dm->accounts.students(), "amy", "F");
    addAccount(dm->accounts.students(), "boss", "T", "Oak");
    // The first start is finished and boss logs in directly, without startAs, which would add
    // another account.
    finishFirstStart();
    whenShown<shell::LoginDialog>([](shell::LoginDialog *l) { logIn(l, "boss", "Oak"); });
    ASSERT_TRUE(main->start());
    showAndActivate();
    // Menu, button and title must all agree with one another. The lambda returns whether the user
    // is treated as an administrator.
    const auto administrator = [this] {
        const bool menu = main->administrationMenu()->menuAction()->isVisible();
        EXPECT_EQ(main->testResultsButton()->isVisible(), menu);
        EXPECT_EQ(main->windowTitle().endsWith(" - Administrator"), menu) << main->windowTitle().toStdString();
        return menu;
    };
    ASSERT_TRUE(administrator());

    // Saving another account, even twice, does not change the rights of the one logged in.
    markAdministrator("amy", "T");
    markAdministrator("amy", "F");
    EXPECT_TRUE(administrator()) << "another account";

    // Taking the mark from the account that is logged in demotes that user at once, down to the
    // title and the refused command.
    markAdministrator("boss", "F");
    EXPECT_FALSE(administrator());
    EXPECT_EQ(main->windowTitle(), "Vordana - Login Name: boss - Student");
    messages.clear();
    main->showTestResults();
    EXPECT_EQ(messages.texts(), QStringList{"Only Teachers and Administrators allowed!"});

    // Giving the mark back brings the rights back without a new login.
    markAdministrator("boss", "T");
    EXPECT_TRUE(administrator());
}

// Where the three buttons stand in the client area: whole and inside it,
// one above the other on one left edge in the middle of its width, in equal
// steps without overlapping, and clear of the hat in the corner.
struct ButtonPlacing {
    // Geometries of the three buttons, taken together so that the test can compare them before and
    // after a resize.
    QRect administration, studentTesting, testResults;
};

// Checks every rule from the comment above on the current geometries and returns them. The centre
// of each button may be off from the client's centre by one pixel, to allow for rounding.
ButtonPlacing expectButtonsPlaced(shell::MainWindow *main)
{
    const QWidget *client = main->centralWidget();
    const ButtonPlacing p{main->administrationButton()->geometry(), main->studentTestingButton()->geometry(),
                          main->testResultsButton()->geometry()};
    // The hat is taken from the window's children, so the check does not need a getter for it.
    const QRect hat = main->findChild<assistant::HatImage *>()->geometry();
    for (const QRect &b : {p.administration, p.studentTesting, p.testResults}) {
        EXPECT_TRUE(client->rect().contains(b)) << b.x() << "," << b.y();
        EXPECT_EQ(b.left(), p.administration.left());
        EXPECT_LE(std::abs(b.center().x() - client->rect().center().x()), 1) << "centred across";
        EXPECT_FALSE(b.intersects(hat)) << b.y();
    }
    EXPECT_LT(p.administration.bottom(), p.studentTesting.top());
    EXPECT_LT(p.studentTesting.bottom(), p.testResults.top());
    // The distance from the first button to the second must equal the distance from the second to
    // the third.
    EXPECT_EQ(p.studentTesting.top() - p.administration.top(), p.testResults.top() - p.studentTesting.top());
    return p;
}

TEST_F(MainWindowTest, ButtonsFollowTheSizeAndTheAboutBoxGivesTheSizeBack)
{
    addAccount(dm->accounts.students(), "amy", "F");
    ASSERT_TRUE(startAs("amy"));
    showAndActivate();
    // It opens whole on the screen, in its middle, with its buttons in place.
    const QRect screen = main->screen()->availableGeometry();
    // The frame lies inside the available area, and its left and right margins, as well as its top
    // and bottom margins, differ by no more than 8 pixels.
    EXPECT_TRUE(screen.contains(main->frameGeometry()));
    const QRect frame = main->frameGeometry();
    EXPECT_LE(std::abs((frame.left() - screen.left()) - (screen.right() - frame.right())), 8) << "centred across";
    EXPECT_LE(std::abs((frame.top() - screen.top()) - (screen.bottom() - frame.bottom())), 8) << "centred down";
    QWidget *client = main->centralWidget();
    const QSize firstSize = client->size();
    const ButtonPlacing before = expectButtonsPlaced(main);

    // The client area grows by half: 600x400 becomes 900x600. The window is resized by the
    // difference, so the frame and menu bar are left out of the sum.
    const QSize larger = firstSize * 3 / 2;
    main->resize(main->size() + larger - firstSize);
    QCoreApplication::processEvents();
    // ASSERT, because the ratios below only mean something once the client has the size that was
    // asked for.
    ASSERT_EQ(client->size(), larger);
    const ButtonPlacing after = expectButtonsPlaced(main);
    // They move with the size: across to the new middle, and down so that
    // they keep their share of the height.
    EXPECT_GT(after.administration.left(), before.administration.left());
    EXPECT_GT(after.administration.top(), before.administration.top());
    // The top of the first button keeps its share of the height within 0.01; 120 of 400 (0.30)
    // would become about 180 of 600.
    EXPECT_NEAR(double(after.administration.top()) / larger.height(),
                double(before.administration.top()) / firstSize.height(), 0.01);
    // The steps between buttons are fixed in pixels and do not grow with the height.
    EXPECT_EQ(after.studentTesting.top() - after.administration.top(),
              before.studentTesting.top() - before.administration.top())
        << "the same steps";

    const QSize sizeBefore = main->size();
    QString colours, memory;
    // The box is checked while it shows, because the window takes its earlier size back once the
    // box closes.
    whenShown<shell::AboutBox>([&](shell::AboutBox *box) {
        // The window draws back behind the box while it shows.
        EXPECT_LT(main->width(), sizeBefore.width());
        EXPECT_LT(main->height(), sizeBefore.height());
        EXPECT_TRUE(box->geometry().contains(main->geometry()));
        colours = box->findChild<QLabel *>("coloursLabel")->text();
        memory = box->findChild<QLabel *>("memoryLabel")->text();
        // The signal is emitted with a placeholder link; the box opens its own mail link, which
        // then reaches the opener.
        box->findChild<QLabel *>("emailLink")->linkActivated("#");
        box->findChild<QPushButton *>("okButton")->click();
    });
    main->showAbout();
    EXPECT_EQ(main->size(), sizeBefore);
    EXPECT_TRUE(colours.startsWith("System Colors: "));
    // mid(15) skips "System Colors: " and mid(17) skips "Physical Memory: ", so only the numbers
    // are compared.
    EXPECT_GT(colours.mid(15).toULongLong(), 256u);
    EXPECT_TRUE(memory.startsWith("Physical Memory: "));
    EXPECT_GT(memory.mid(17).toULongLong(), 1024u);
    // Only the email link has opened something.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toString(), "mailto:info@vordana.example?Subject=Vordana&Body=Great Program!");
}

TEST_F(MainWindowTest, HelpDocumentsOpenBelowTheRoot)
{
    addAccount(dm->accounts.students(), "amy", "F");
    ASSERT_TRUE(startAs("amy"));
    // Both documents are handed to the opener as local files below the root, and the fundraiser
    // page also has to exist.
    main->openHelpContents();
    main->openFundraising();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].toLocalFile(), root + "/documentation/index.htm");
    EXPECT_EQ(opened[1].toLocalFile(), root + "/documentation/fundraiser/index.htm");
    EXPECT_TRUE(QFile::exists(opened[1].toLocalFile()));
}

TEST_F(MainWindowTest, TheMonthlyReminderOpensTheUpdateWindowOnYesAndStoresTheDay)
{
    addAccount(dm->accounts.students(), "boss", "T", "Oak");
    // A check date far back, together with an assertion that it is due, so the test does not
    // depend on today's date.
    const QDate lastCheck(2000, 3, 1);
    ASSERT_TRUE(shell::updateReminderDue(lastCheck, QDateTime::currentDateTime()));
    finishFirstStart();
    // The No round comes first, so the date it leaves in place must not carry over; each round
    // writes the old date again and scripts its answer.
    for (const Messages::Answer answer : {Messages::Answer::No, Messages::Answer::Yes}) {
        messages.clear();
        dm->settings.record()->edit();
        dm->settings.record()->setDate("Last_Update_Check", lastCheck);
        dm->settings.record()->post();
        messages.answerNext(answer);
        QString shownVersion;
        bool opened = false;
        whenShown<shell::LoginDialog>([](shell::LoginDialog *l) { logIn(l, "boss", "Oak"); });
        // The update window handler is registered only for Yes, because after No no window should
        // come.
        if (answer == Messages::Answer::Yes)
            whenShown<update::InternetUpdateWindow>([&](update::InternetUpdateWindow *w) {
                opened = true;
                shownVersion = w->findChild<QLabel *>("currentVersionLabel")->text();
                w->reject();
            });
        ASSERT_TRUE(main->start());
        // The reminder is the only message at start.
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.shown()[0].text, updateQuestion);
        EXPECT_EQ(messages.shown()[0].icon, Messages::Icon::Information);
        EXPECT_EQ(messages.shown()[0].buttons, Messages::Buttons::YesNo);
        dm->settings.record()->refresh();
        // After No the old date stays, and after Yes today's date is stored and the window shows
        // the installed version.
        if (answer == Messages::Answer::No) {
            EXPECT_EQ(dm->settings.record()->asDate("Last_Update_Check"), lastCheck);
        } else {
            EXPECT_EQ(dm->settings.record()->asDate("Last_Update_Check"), QDate::currentDate());
            EXPECT_TRUE(opened);
            EXPECT_EQ(shownVersion, "2001.1");
        }
    }
}

// The reminder asks those who may update the program; a student is not
// asked and nothing is stored.
TEST_F(MainWindowTest, TheMonthlyReminderAsksOnlyTeachersAndAdministrators)
{
    addAccount(dm->accounts.students(), "amy", "F");
    addAccount(dm->accounts.students(), "boss", "T", "Oak");
    addAccount(dm->accounts.teachers(), "mrlee", "", "Chalk");
    finishFirstStart();
    const QDate lastCheck(2000, 3, 1);
    // The student is not asked, and each of the others gets exactly the question.
    const struct {
        const char *login;
        bool teacher;
        const char *password;
        bool asked;
    } cases[] = {{"amy", false, "", false}, {"mrlee", true, "Chalk", true}, {"boss", false, "Oak", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.login);
        messages.clear();
        dm->settings.record()->edit();
        dm->settings.record()->setDate("Last_Update_Check", lastCheck);
        dm->settings.record()->post();
        // The answer is No in every case, so the date stays the same whether or not the user was
        // asked.
        messages.answerNext(Messages::Answer::No);
        whenShown<shell::LoginDialog>([&c](shell::LoginDialog *l) { logIn(l, c.login, c.password, c.teacher); });
        ASSERT_TRUE(main->start());
        EXPECT_EQ(messages.texts(), c.asked ? QStringList{updateQuestion} : QStringList{});
        dm->settings.record()->refresh();
        EXPECT_EQ(dm->settings.record()->asDate("Last_Update_Check"), lastCheck);
    }
}

TEST_F(MainWindowTest, TheUpdateCommandOpensTheUpdateWindowWithTheInstalledVersion)
{
    addAccount(dm->accounts.teachers(), "mrlee", "", "Chalk");
    ASSERT_TRUE(startAs("mrlee", true, "Chalk"));
    QAction *command = main->findChild<QAction *>("internetProgramUpdate");
    ASSERT_NE(command, nullptr);
    // For a teacher the command is enabled, and opening it shows no message.
    EXPECT_TRUE(command->isEnabled());
    QString title, version;
    whenShown<update::InternetUpdateWindow>([&](update::InternetUpdateWindow *w) {
        title = w->windowTitle();
        version = w->findChild<QLabel *>("currentVersionLabel")->text();
        w->reject();
    });
    command->trigger();
    EXPECT_EQ(title, "Vordana Internet Update Service");
    EXPECT_EQ(version, "2001.1");
    EXPECT_TRUE(messages.texts().isEmpty());
}

// Overwrites one page of a table file (the first is 1), as a failing disk
// would.
void overwritePage(const QString &file, int page)
{
    // Reads the 18-byte header and takes the page size from bytes 16 and 17, high byte first:
    // bytes 0x10 0x00 give 4096. Page 2 then starts at 4096, and 4096 'Z' bytes are written over
    // it. The assertion stops the function when the file is shorter than the page asked for.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray header = f.read(18);
    const int pageSize = (quint8(header[16]) << 8) | quint8(header[17]);
    ASSERT_GE(f.size(), qint64(page) * pageSize);
    f.seek(qint64(page - 1) * pageSize);
    f.write(QByteArray(pageSize, 'Z'));
}

TEST_F(MainWindowTest, DamagedStudentAndCourseTablesAreReportedAtStartWithTheirReasons)
{
    // The program is stopped first, so no table holds the files open while they are damaged.
    stopProgram();
    // Page 1 is the header, so this damages the description of the table, while page 2 damages
    // records.
    overwritePage(root + "/Courses.DB", 1); // its header
    overwritePage(root + "/Students.DB", 2); // a page of its records
    messages.clear();
    startProgram();

    const QStringList texts = messages.texts();
    // Each damaged file is reported twice, once for its own table and once for its lookup, in the
    // fixed order listed below.
    ASSERT_EQ(texts.size(), 4) << texts.join("|").toStdString();
    const struct {
        const char *table;
        const char *file;
    } expected[] = {
        {"Courses", "Courses.DB"},
        {"Students", "Students.DB"},
        {"Course Lookup", "Courses.DB"},
        {"Student Lookup", "Students.DB"},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].table);
        EXPECT_TRUE(texts[i].startsWith(QStringLiteral("Unable to open %1 table\n\n").arg(expected[i].table)))
            << texts[i].toStdString();
        EXPECT_TRUE(texts[i].contains(root + "/" + expected[i].file)) << texts[i].toStdString();
        EXPECT_TRUE(texts[i].contains("damaged")) << texts[i].toStdString();
        EXPECT_TRUE(texts[i].contains("Put back a good copy of it")) << texts[i].toStdString(); // what to do
        EXPECT_EQ(messages.shown()[i].icon, Messages::Icon::Error);
    }
    // Only the damaged tables stay closed; the teacher table is not damaged and opens as usual.
    EXPECT_FALSE(dm->lesson.courses()->isOpen());
    EXPECT_FALSE(dm->student.student()->isOpen());
    EXPECT_TRUE(dm->accounts.teachers()->isOpen());
}

// The splash picture stays above other windows: a message at start-up would
// open under it, unseen. It is hidden while each start-up message is up.
TEST_F(MainWindowTest, StartUpMessagesAreNotHiddenUnderTheSplash)
{
    stopProgram();
    overwritePage(root + "/Courses.DB", 1);
    overwritePage(root + "/Students.DB", 2);
    messages.clear();
    // The picture file does not exist. QPointer is used because the splash may be deleted during
    // the start, and QPointer then becomes null.
    QPointer<shell::SplashWindow> splash = new shell::SplashWindow(dir.file("no-picture.png"));
    splash->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(splash));
    QList<bool> splashShown;
    // At each message the callback records whether the splash was visible at that moment.
    messages.whileShown([&](const test::ScriptedMessages::Shown &) {
        splashShown << (splash && splash->isVisible());
    });
    startProgram();
    // The callback is removed, so that it cannot reach the splash after the test deletes it.
    messages.whileShown({});
    // Four messages, one for each report of a damaged table, and the splash was hidden for every
    // one of them.
    EXPECT_EQ(splashShown, QList<bool>(4, false));
    // Deleting through data() is harmless when the splash is already gone, since it then deletes
    // null.
    delete splash.data();
}

TEST_F(MainWindowTest, ACancelledLoginEndsTheStartWithoutTheReminder)
{
    finishFirstStart();
    // The login is rejected, so start() gives false, and no reminder or other message follows.
    whenShown<shell::LoginDialog>([](shell::LoginDialog *l) { l->reject(); });
    EXPECT_FALSE(main->start());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(MainWindowTest, TheSplashIsDestroyedBeforeTheLoginShows)
{
    finishFirstStart();
    // A plain label stands in for the splash; the QPointer turns null as soon as the label is
    // deleted.
    QPointer<QWidget> splash = new QLabel("Vordana");
    splash->show();
    main->setSplash(splash);
    bool splashGone = false;
    whenShown<shell::LoginDialog>([&](shell::LoginDialog *l) {
        // At the moment the login window shows, the splash must already be deleted, not only
        // hidden.
        splashGone = splash.isNull();
        l->reject();
    });
    EXPECT_FALSE(main->start());
    EXPECT_TRUE(splashGone);
}

TEST_F(MainWindowTest, ClosingAndExitPostPendingEditsAndCloseTheTables)
{
    addAccount(dm->accounts.students(), "amy", "F");
    ASSERT_TRUE(startAs("amy"));
    showAndActivate();
    // Both edits are left open, without post. exitProgram has to post them before it closes the
    // tables.
    dm->lesson.courses()->first();
    dm->lesson.courses()->edit();
    dm->lesson.courses()->setString("Course_Author_Name", "Ms. Rivera");
    dm->accounts.students()->first();
    dm->accounts.students()->edit();
    dm->accounts.students()->setString("First_Name", "Amy");
    main->exitProgram();
    EXPECT_FALSE(dm->lesson.courses()->isOpen());
    EXPECT_FALSE(dm->settings.record()->isOpen());

    // New tables opened straight on the files show what reached the disk, not what is held in
    // memory.
    data::Table courses, students;
    courses.setTableName(root + "/Courses.DB");
    courses.open();
    EXPECT_EQ(courses.asString("Course_Author_Name"), "Ms. Rivera");
    students.setTableName(root + "/Students.DB");
    students.open();
    EXPECT_EQ(students.asString("First_Name"), "Amy");
}

TEST_F(MainWindowTest, ImportExportRunsWithTheSharedLessonTablesClosedAndOpensThemAgain)
{
    addAccount(dm->accounts.teachers(), "mrlee", "", "Chalk");
    ASSERT_TRUE(startAs("mrlee", true, "Chalk"));
    auto *command = main->findChild<QAction *>("importExportLessons");
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(command->isEnabled());
    ASSERT_TRUE(dm->lesson.words()->isOpen());
    // The handler checks the three lesson tables while the window is up, since they must stay
    // closed only for as long as it shows.
    bool closedWhileShown = false;
    whenShown<exchange::ImportExportWindow>([&](exchange::ImportExportWindow *w) {
        closedWhileShown = !dm->lesson.courses()->isOpen() && !dm->lesson.lessons()->isOpen() &&
                           !dm->lesson.words()->isOpen();
        EXPECT_EQ(w->windowTitle(), "Vordana Import/Export");
        w->reject();
    });

    command->trigger();

    EXPECT_TRUE(closedWhileShown);
    EXPECT_TRUE(dm->lesson.courses()->isOpen());
    EXPECT_TRUE(dm->lesson.lessons()->isOpen());
    EXPECT_TRUE(dm->lesson.words()->isOpen());
    // When the word table is opened again, its file is built from the current course's folder and
    // the current lesson's file name.
    EXPECT_EQ(dm->lesson.words()->tableName(),
              root + "/lessons/" + dm->lesson.courses()->asString("Course_Path") + "/" +
                  dm->lesson.lessons()->asString("Lesson_Fname"))
        << "the word table follows the current lesson";
}

// Only the login window is there at the start; every other window is made
// when it is first opened, once.
TEST_F(MainWindowTest, WindowsBesideTheLoginAreMadeWhenFirstOpened)
{
    addAccount(dm->accounts.students(), "boss", "T", "Oak");
    finishFirstStart();
    QStringList made;
    // Each factory notes when it is called, so the test can see when, and how often, each window
    // is made.
    const auto colourAdvice = [&made] {
        made << "colour advice";
        return std::make_unique<shell::ColourResolutionDialog>();
    };
    const auto update = [&] {
        made << "update";
        return std::make_unique<update::InternetUpdateWindow>(
            vendorHost, [this] { return update::VendorSettings::from(*dm->settings.record()); }, root);
    };
    const auto results = [&] {
        made << "results";
        return std::make_unique<results::ResultsWindow>(*resultsModule);
    };
    const auto wizard = [&] {
        made << "wizard";
        return std::make_unique<people::NewStudentWizard>(dm->accounts, *speakingCharacter);
    };
    // This window receives factories for four of its windows and existing objects for the rest,
    // and runs beside the fixture's own main window.
    shell::MainWindow lazy(dm->registry, dm->lesson, dm->accounts, dm->student, dm->settings, *speakingCharacter, *login, wizard, colourAdvice, *lessonTree, *impExp, results, update);
    whenShown<shell::LoginDialog>([](shell::LoginDialog *l) { logIn(l, "boss", "Oak"); });
    ASSERT_TRUE(lazy.start());
    // boss is an administrator and the first start is finished, so no wizard and no other window
    // is needed to start.
    EXPECT_TRUE(made.isEmpty());

    // Each window is opened twice, and each factory must run only once, at the first opening.
    for (int opening = 0; opening < 2; ++opening) {
        whenShown<update::InternetUpdateWindow>([](update::InternetUpdateWindow *w) { w->reject(); });
        lazy.updateProgram();
        whenShown<results::ResultsWindow>([](results::ResultsWindow *w) { w->reject(); });
        lazy.showTestResults();
    }
    // Colour advice and the wizard were never needed, so they were never made.
    EXPECT_EQ(made, QStringList({"update", "results"}));
}

// Alt and the underlined letter open each menu of the main window; no two
// menus share their letter.
TEST_F(MainWindowTest, EveryMenuHasItsOwnAccessKey)
{
    addAccount(dm->accounts.teachers(), "mrlee", "", "Chalk");
    ASSERT_TRUE(startAs("mrlee", true, "Chalk"));
    showAndActivate();
    QStringList keys;
    // The access key is the letter after the first '&' of each menu title, upper-cased, in the
    // order of the menu bar.
    for (QAction *title : main->menuBar()->actions()) {
        const QString text = title->text();
        const qsizetype amp = text.indexOf('&');
        ASSERT_GE(amp, 0) << text.toStdString();
        keys << text.mid(amp + 1, 1).toUpper();
    }
    EXPECT_EQ(keys, QStringList({"F", "S", "A", "H"}));

    QMenu *administration = main->administrationMenu();
    // The menu opens through events, so the test waits for it to show and then waits for Escape to
    // close it.
    QTest::keyClick(main, Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([administration] { return administration->isVisible(); }));
    QTest::keyClick(administration, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([administration] { return !administration->isVisible(); }));
}

TEST_F(MainWindowTest, TourPointsAtTheButtonsAndMenus)
{
    addAccount(dm->accounts.teachers(), "mrlee", "", "Chalk");
    ASSERT_TRUE(startAs("mrlee", true, "Chalk"));
    showAndActivate();
    main->startTour();
    // A copy of the calls is kept, so that the count after the second start can be compared with
    // it.
    const QStringList calls = recorder->calls;
    EXPECT_EQ(calls.first(), "Connected 1");
    EXPECT_TRUE(calls.contains("Load Merlin merlin.acs"));
    EXPECT_TRUE(calls.contains("Speak Hello. I am Merlin.|"));
    EXPECT_TRUE(calls.contains(
        "Speak Since you have administrative privileges, you can view the results of student's lessons. Click this "
        "button to view a student's test results.|"));
    // The tour ends by hiding the character.
    EXPECT_TRUE(calls.last().startsWith("Hide"));
    const int count = int(calls.size());
    // The call count stays the same, so the second call added no call to the agent.
    main->startTour(); // busy: nothing
    EXPECT_EQ(recorder->calls.size(), count);
}

TEST(SingleCopyProgram, ASecondStartEndsAtOnceWithoutAWindow)
{
    test::TempDir dir;
    const QString root = dir.file("school");
    // Starts the real program in a separate process.
    test::layOutInstallation(root);
    // The installation maker copies the program that lies beside it.
    ASSERT_TRUE(QFile::exists(root + "/vordana"));
    // With the marker gone, the first copy does not start as a first start.
    QFile::remove(root + "/firststart.txt");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Offscreen display, and config and runtime folders inside the temporary directory, so the
    // copies do not use the user's own folders.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_CONFIG_HOME", dir.file("config"));
    env.insert("XDG_RUNTIME_DIR", dir.path());

    QProcess first;
    first.setProcessEnvironment(env);
    first.start(root + "/vordana", {});
    ASSERT_TRUE(first.waitForStarted());
    // Wait until the first copy guards (it then waits at its first window).
    const QString guardName = shell::SingleCopyGuard::nameForInstallation(root);
    QLocalSocket probe;
    QElapsedTimer waited;
    waited.start();
    // Tries to connect every 100 ms for up to 30 seconds, until the running copy's guard answers.
    for (probe.connectToServer(guardName); !probe.waitForConnected(100); probe.connectToServer(guardName))
        ASSERT_LT(waited.elapsed(), 30000) << "the first copy never started its guard";
    probe.disconnectFromServer();
    EXPECT_EQ(first.state(), QProcess::Running);

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(root + "/vordana", {});
    // The second copy must end by itself within 10 seconds, normally and with exit code 0.
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    // It says so on the terminal, naming the installation.
    EXPECT_TRUE(QString::fromLocal8Bit(second.readAllStandardError()).contains(root));
    EXPECT_EQ(first.state(), QProcess::Running); // still there, brought to the front
    first.kill();
    first.waitForFinished();
}

// Starts the installation's program once more, as often as it takes until the
// running copy names the window it brought to the front (it may still be
// starting), and returns what the later start said on the terminal.
QString startAgain(const QString &root, const QProcessEnvironment &env)
{
    // Each start is given 20 seconds to end. A start that ends with an error gives back a line
    // that says so.
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        QProcess again;
        again.setProcessEnvironment(env);
        again.start(root + "/vordana", {});
        if (!again.waitForFinished(20000))
            return QStringLiteral("the later start did not end");
        const QString said = QString::fromLocal8Bit(again.readAllStandardError()).trimmed();
        if (again.exitStatus() != QProcess::NormalExit || again.exitCode() != 0)
            return QStringLiteral("the later start failed: ") + said;
        // A start that said "front" is returned at once. After 60 seconds, whatever the last start
        // said is returned, and the caller's checks then fail on it. Between tries there is a 200
        // ms pause.
        if (said.contains(QLatin1String("front")) || waited.elapsed() > 60000)
            return said;
        QThread::msleep(200);
    }
}

TEST(SingleCopyProgram, TwoInstallationsRunSideBySideAndEachRaisesOnlyItself)
{
    test::TempDir dir;
    const QString school = dir.file("school");
    const QString trial = dir.file("trial");
    // Two separate installations, each with its own root, so each has its own guard name.
    test::layOutInstallation(school);
    test::layOutInstallation(trial);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_CONFIG_HOME", dir.file("config"));
    env.insert("XDG_RUNTIME_DIR", dir.path());

    // Both start at once, as one user.
    QProcess schoolCopy;
    QProcess trialCopy;
    // Both copies are started before waiting for either, so they start at the same time.
    for (auto [copy, root] : {std::pair{&schoolCopy, school}, std::pair{&trialCopy, trial}}) {
        copy->setProcessEnvironment(env);
        copy->start(root + "/vordana", {});
    }
    for (QProcess *copy : {&schoolCopy, &trialCopy})
        ASSERT_TRUE(copy->waitForStarted());
    // Each guards its installation before a later start comes (a start before
    // that would itself become the running copy).
    for (const QString &root : {school, trial}) {
        const QString guardName = shell::SingleCopyGuard::nameForInstallation(root);
        QLocalSocket probe;
        QElapsedTimer waited;
        waited.start();
        for (probe.connectToServer(guardName); !probe.waitForConnected(100); probe.connectToServer(guardName))
            ASSERT_LT(waited.elapsed(), 30000) << "no guard for " << root.toStdString();
        probe.disconnectFromServer();
    }

    // Each reaches its first window, the first-start wizard of a new
    // installation, and a later start of each brings that one forward.
    for (const QString &root : {school, trial}) {
        const QString said = startAgain(root, env);
        EXPECT_TRUE(said.contains(root)) << said.toStdString();
        // The message names both the installation and the wizard window that was brought to the
        // front.
        EXPECT_TRUE(said.contains(QLatin1String("\"New Student Wizard\" has been brought to the front"))) << said.toStdString();
    }
    EXPECT_EQ(schoolCopy.state(), QProcess::Running);
    EXPECT_EQ(trialCopy.state(), QProcess::Running);
    // Both copies are still running; they are killed and waited for, so that none outlives the
    // temporary directory.
    for (QProcess *copy : {&schoolCopy, &trialCopy}) {
        copy->kill();
        copy->waitForFinished();
    }
}

} // namespace
