#include "mainwindow.h"

#include "aboutbox.h"
#include "assistant/speakingcharacter.h"
#include "authoring/authoringwindows.h"
#include "authoring/backgroundeditor.h"
#include "authoring/courseeditor.h"
#include "authoring/coursewizard.h"
#include "authoring/backgroundwizard.h"
#include "authoring/lessoneditor.h"
#include "authoring/lessonwizard.h"
#include "authoring/praiseeditor.h"
#include "assistant/hatimage.h"
#include "assistant/tour.h"
#include "colourdepth.h"
#include "colourresolution.h"
#include "data/accounts.h"
#include "data/currentlesson.h"
#include "data/currentstudent.h"
#include "data/fieldnames.h"
#include "data/paths.h"
#include "data/programvalues.h"
#include "data/settings.h"
#include "data/table.h"
#include "exchange/importexportwindow.h"
#include "exchange/refusals.h"
#include "firststart.h"
#include "logindialog.h"
#include "data/tablelocation.h"
#include "data/networkfolder.h"
#include "data/aliases.h"
#include "machinefacts.h"
#include "mainbackground.h"
#include "mainlayout.h"
#include "people/studenteditor.h"
#include "people/teachereditor.h"
#include "people/newstudentwizard.h"
#include "people/newteacherwizard.h"
#include "results/resultswindow.h"
#include "session/lessontree.h"
#include "base/error.h"
#include "base/messages.h"
#include "base/version.h"
#include "tours.h"
#include "ui/shellopen.h"
#include "update/internetupdatewindow.h"
#include "updatereminder.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace vordana::shell {
namespace {

// Buttons have a fixed size of 200×41. layoutButtons centres them by this width, and the 54 px
// step in placeButtons leaves a 13 px gap between them.
QPushButton *bigButton(const QString &text, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFixedSize(200, 41);
    b->setStyleSheet(QStringLiteral("QPushButton { color: red; font-weight: bold; }"
                                    "QPushButton:disabled { color: #d8a0a0; }"));
    return b;
}

} // namespace

MainWindow::MainWindow(data::TableRegistry &registry, data::CurrentLesson &lesson, data::Accounts &accounts, data::CurrentStudent &student, data::Settings &settings, assistant::SpeakingCharacter &speakingCharacter, LoginDialog &login,
               OnFirstUse<people::NewStudentWizard> newStudent, OnFirstUse<ColourResolutionDialog> colourAdvice,
               OnFirstUse<session::LessonTreeWindow> lessonTree, OnFirstUse<exchange::ImportExportWindow> impExp,
               OnFirstUse<results::ResultsWindow> resultsWindow,
               OnFirstUse<update::InternetUpdateWindow> internetUpdate,
               OnFirstUse<const authoring::AuthoringWindows> authoring, OnFirstUse<const AccountWindows> accountWindows,
               QWidget *parent)
    : QMainWindow(parent),
      registry_(registry), lesson_(lesson), accounts_(accounts), student_(student), settings_(settings),
      speakingCharacter_(speakingCharacter),
      login_(login),
      newStudent_(std::move(newStudent)),
      colourAdvice_(std::move(colourAdvice)),
      lessonTree_(std::move(lessonTree)),
      importExport_(std::move(impExp)),
      resultsWindow_(std::move(resultsWindow)),
      internetUpdate_(std::move(internetUpdate)),
      authoring_(std::move(authoring)),
      accountWindows_(std::move(accountWindows))
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Vordana"));
    background_ = new MainBackground(this);
    setCentralWidget(background_);
    administrationButton_ = bigButton(QStringLiteral("Administration"), "administrationButton", background_);
    studentTestingButton_ = bigButton(QStringLiteral("Student Testing"), "studentTestingButton", background_);
    testResultsButton_ = bigButton(QStringLiteral("     Test Results"), "testResultsButton", background_);
    connect(studentTestingButton_, &QPushButton::clicked, this, &MainWindow::startLesson);
    connect(testResultsButton_, &QPushButton::clicked, this, &MainWindow::showTestResults);
    // The hat is a child of background_, so placeInCorner in layoutButtons positions it within the
    // background.
    hat_ = new assistant::HatImage(background_);
    connect(hat_, &assistant::HatImage::clicked, this, &MainWindow::startTour);

    buildMenus();
    // Every post of a student or teacher record hands that record's key to accountSaved, which
    // reacts only to the logged-in account.
    accounts_.students()->afterPost(
        this, [this](bool) { accountSaved(people::currentStudent(*accounts_.students())); });
    accounts_.teachers()->afterPost(
        this, [this](bool) { accountSaved(people::currentTeacher(*accounts_.teachers())); });
    // The window may shrink to almost nothing while the About box shows.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    resize(435, 331);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QRect(QPoint(), frameGeometry().size()).center());
}

// The windows it made go before the main window.
MainWindow::~MainWindow() = default;

// Connects a parameterless MainWindow slot and stores the name as the action's object name.
QAction *MainWindow::addCommand(QMenu *menu, const QString &text, const char *name, void (MainWindow::*slot)())
{
    QAction *a = menu->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    connect(a, &QAction::triggered, this, slot);
    return a;
}

// A command whose window is not part of the program yet: shown, not usable.
QAction *MainWindow::addPending(QMenu *menu, const QString &text, const char *name)
{
    QAction *a = menu->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    a->setEnabled(false);
    return a;
}

QAction *MainWindow::addAuthoring(QMenu *menu, const QString &text, const char *name, void (MainWindow::*slot)())
{
    // Tests the authoring holder as a condition: when it is false, the command is still listed but
    // disabled and has no slot.
    return authoring_ ? addCommand(menu, text, name, slot) : addPending(menu, text, name);
}

QAction *MainWindow::addAccounts(QMenu *menu, const QString &text, const char *name, void (MainWindow::*slot)())
{
    return accountWindows_ ? addCommand(menu, text, name, slot) : addPending(menu, text, name);
}

void MainWindow::buildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    // The Import/Export and Update actions are kept so applyRole can hide them.
    exchangeCommand_ = addCommand(file, QStringLiteral("&Import/Export Lessons"), "importExportLessons",
                                  &MainWindow::exchangeLessons);
    updateCommand_ = addCommand(file, QStringLiteral("Internet Program &Update"), "internetProgramUpdate",
                                &MainWindow::updateProgram);
    file->addSeparator();
    addCommand(file, QStringLiteral("E&xit"), "exit", &MainWindow::exitProgram);

    QMenu *student = menuBar()->addMenu(QStringLiteral("&Student"));
    addCommand(student, QStringLiteral("&Start Lesson"), "startLesson", &MainWindow::startLesson);
    addCommand(student, QStringLiteral("&Login as Different User"), "loginAsDifferentUser",
               &MainWindow::logInAsDifferentUser);

    // The menu is kept so applyRole can hide it whole through its menu action.
    administrationMenu_ = menuBar()->addMenu(QStringLiteral("&Administration"));
    administrationMenu_->setObjectName(QStringLiteral("administrationMenu"));
    QMenu *wizards = administrationMenu_->addMenu(QStringLiteral("Wizards"));
    addAuthoring(wizards, QStringLiteral("New Course"), "newCourse", &MainWindow::addCourse);
    addAuthoring(wizards, QStringLiteral("New Lesson"), "newLesson", &MainWindow::addLesson);
    wizards->addSeparator();
    addAuthoring(wizards, QStringLiteral("New Background Graphic"), "newBackgroundGraphic",
                 &MainWindow::addBackgroundGraphic);
    // New Student is added enabled whether or not accountWindows_ is set, because it uses only
    // newStudent_.
    addCommand(wizards, QStringLiteral("New Student"), "newStudent", &MainWindow::addStudent);
    addAccounts(wizards, QStringLiteral("New Teacher"), "newTeacher", &MainWindow::addTeacher);
    QMenu *edit = administrationMenu_->addMenu(QStringLiteral("Edit"));
    addAuthoring(edit, QStringLiteral("Courses"), "editCourses", &MainWindow::editCourses);
    addAuthoring(edit, QStringLiteral("Lessons"), "editLessons", &MainWindow::editLessons);
    edit->addSeparator();
    addAuthoring(edit, QStringLiteral("Background Graphics"), "editBackgroundGraphics",
                 &MainWindow::editBackgroundGraphics);
    addAuthoring(edit, QStringLiteral("Praise Phrases"), "editPraisePhrases", &MainWindow::editPraisePhrases);
    addAccounts(edit, QStringLiteral("Students"), "editStudents", &MainWindow::editStudents);
    addAccounts(edit, QStringLiteral("Teachers"), "editTeachers", &MainWindow::editTeachers);
    addCommand(administrationMenu_, QStringLiteral("Test Results"), "testResults", &MainWindow::showTestResults);

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    addCommand(help, QStringLiteral("&Contents"), "contents", &MainWindow::openHelpContents);
    addCommand(help, QStringLiteral("&Fundraising"), "fundraising", &MainWindow::openFundraising);
    help->addSeparator();
    addCommand(help, QStringLiteral("&About"), "about", &MainWindow::showAbout);
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    layoutButtons();
}

void MainWindow::layoutButtons()
{
    // With a 435×300 background and 200-wide buttons, placeButtons gives left 117 and tops 42, 96
    // and 150.
    const ButtonPlaces p = placeButtons(background_->width(), background_->height(), administrationButton_->width());
    administrationButton_->move(p.left, p.administrationTop);
    studentTestingButton_->move(p.left, p.studentTestingTop);
    testResultsButton_->move(p.left, p.testResultsTop);
    hat_->placeInCorner();
}

bool MainWindow::start()
{
    ProgramValues &pv = programValues();
    FirstStart firstStart(pv.rootDirectory, *accounts_.students(), *accounts_.teachers(),
                          *settings_.record());
    // The character is loaded on a first start only, while the splash still shows.
    if (firstStart.due()) {
        speakingCharacter_.LoadCharacter(QStringLiteral("Merlin"), QStringLiteral("merlin.acs"));
        speakingCharacter_.setBusy(false);
    }

    // The splash goes at once, with its picture, before any other window
    // shows.
    delete splash_.data();

    firstStart.prepare();
    if (firstStart.due()) {
        // On a first start the new-student wizard opens without teacher controls and in tour mode.
        // Both settings are reset afterwards, so opening it later from the menu shows the usual
        // wizard.
        newStudent_->setTeacherControlsVisible(false);
        newStudent_->setFirstStartTour(true);
        newStudent_->exec();
        newStudent_->setFirstStartTour(false);
        newStudent_->setTeacherControlsVisible(true);
    }
    firstStart.finish();
    // Set once the first-start steps are done, before the login, so it stays set even if the login
    // is cancelled.
    pv.startupComplete = true;

    // A cancelled login makes start return false; main then ends without showing the main window.
    if (login_.exec() != QDialog::Accepted)
        return false;
    // The reminder comes after the login because it depends on who logged in.
    remindOfUpdate();
    return true;
}

// Once a month the program offers those who may update it to look for an
// update. Yes counts as the check even if the vendor cannot be reached; No
// asks again next time.
void MainWindow::remindOfUpdate()
{
    if (!teacherOrAdministrator())
        return;
    data::Table *config = settings_.record();
    // Compares the stored date of the last check with the current time.
    if (!updateReminderDue(config->asDate(field::Last_Update_Check), QDateTime::currentDateTime()))
        return;
    if (!Messages::askYesNo(Messages::Icon::Information,
                            QStringLiteral("It has been more than 30 days since you last checked for a software "
                                           "update. Would you like to check now?")))
        return;
    // The new date is posted before updateProgram runs, so it is stored even if the update then
    // ends the program.
    config->edit();
    config->setDate(field::Last_Update_Check, QDate::currentDate());
    config->post();
    updateProgram();
}

void MainWindow::updateProgram()
{
    // The permission is evaluated at the call, against the login current at that moment.
    if (!teachersAndAdministratorsOnly().check(update::updateRefusal()))
        return;
    // The update window is given the built-in program version on every opening.
    internetUpdate_->setCurrentVersion(QLatin1String(programVersion));
    internetUpdate_->exec();
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Both the first activation and the first show call firstActivation; the activated_ flag lets
    // only the first call do its work.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        firstActivation();
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Some desktops never activate a new window on their own (no window
    // manager, focus-stealing prevention): the first showing counts too.
    QTimer::singleShot(0, this, &MainWindow::firstActivation);
}

void MainWindow::firstActivation()
{
    // Later activations return here, so the tables are positioned and the role applied only once
    // per run.
    if (activated_)
        return;
    activated_ = true;
    data::Table *courses = lesson_.courses();
    if (courses->isOpen()) {
        // Steps one record forward and back, so the course table ends on its first record after a
        // move.
        courses->next();
        courses->first();
    }
    if (accounts_.students()->isOpen())
        accounts_.students()->first();
    // This runs after show, which main calls only after start's login is accepted, so the login
    // type is already set.
    applyRole();
    // The colour advice is judged from the depth of the screen this window is on.
    if (needsColourAdvice(colourCount(displayBitsPerPixel(this))))
        colourAdvice_->exec();
}

void MainWindow::applyRole()
{
    const data::Table *student = student_.student();
    // The title and whether administration commands show come from the login type, the current
    // student's login name and Administrator field, and the login teacher's name.
    const Role role = roleAfterLogin(login_.loginType(), student->asString(field::Login_Name),
                                     student->asString(field::Administrator),
                                     accounts_.loginTeacher()->asString(field::Login_Name));
    setWindowTitle(role.title);
    administrationMenu_->menuAction()->setVisible(role.administratorVisibility);
    exchangeCommand_->setVisible(role.administratorVisibility);
    updateCommand_->setVisible(role.administratorVisibility);
    testResultsButton_->setVisible(role.administratorVisibility);
    // The Administration button is hidden for every role; the commands stay in the Administration
    // menu.
    administrationButton_->setVisible(false);
    // Only those who see the administration commands are warned about a network folder.
    if (role.administratorVisibility)
        warnOfNetworkFolder();
}

// Once per run: table files on a network folder lose answers in a lab.
void MainWindow::warnOfNetworkFolder()
{
    if (networkFolderTold_)
        return;
    // The flag is set before any check, so a server installation or a local folder is examined
    // only once as well.
    networkFolderTold_ = true;
    const data::Aliases &aliases = data::Aliases::instance();
    // An installation whose alias names a server has no table folder to warn about.
    if (!aliases.server(data::installationAlias).isEmpty())
        return;
    const QString folder = aliases.path(data::installationAlias);
    const QString kind = data::networkFileSystemOf(folder);
    // An empty kind means the folder is not on a network file system.
    if (!kind.isEmpty())
        Messages::information(data::networkFolderWarning(folder, kind));
}

bool MainWindow::teacherOrAdministrator() const
{
    // Reads the Administrator field of the current student record at each call, so the answer
    // follows the latest login.
    return isTeacherOrAdministrator(login_.loginType(), student_.student()->asString(field::Administrator));
}

Permission MainWindow::teachersAndAdministratorsOnly() const
{
    // The returned Permission keeps this window and asks it again at each check, so a Permission
    // handed to another window follows later logins.
    return Permission([this] { return teacherOrAdministrator(); });
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    try {
        // What is still being edited is stored before the tables close.
        for (data::Table *t : {lesson_.courses(), lesson_.lessons(),
                               accounts_.students(), lesson_.words()})
            if (t->isOpen())
                t->post();
        // All tables are closed only after every post has succeeded.
        registry_.closeAll();
    } catch (const Error &e) {
        // Keep the window, so nothing typed is lost; the user can correct it.
        Messages::error(e.text());
        // Ignoring the close keeps the window open, and quit is never reached.
        event->ignore();
        return;
    }
    event->accept();
    // main turned off quitting on the last closed window, so the program ends here.
    QCoreApplication::quit();
}

void MainWindow::exitProgram()
{
    // Exit goes through the same closing as the window's close button, so
    // an edit still pending is posted, not lost.
    close();
}

void MainWindow::accountSaved(const people::AccountKey &saved)
{
    // Saves before the first activation, and saves of any account other than the logged-in one,
    // change nothing.
    if (!activated_ || saved != login_.account())
        return;
    // A student key refreshes the current student record; any other key refreshes the login
    // teacher record. applyRole then sees the stored name and administrator flag.
    data::Table *account = saved.kind == people::AccountKey::Kind::Student ? student_.student()
                                                                            : accounts_.loginTeacher();
    account->refresh();
    applyRole();
}

void MainWindow::exchangeLessons()
{
    if (!teachersAndAdministratorsOnly().check(exchange::exchangeRefusal()))
        return;
    // The course, lesson and word tables are closed while the import/export window is open and
    // reopened after it closes; a table left without a table name stays closed.
    data::Table *const shared[] = {lesson_.courses(), lesson_.lessons(),
                                   lesson_.words()};
    for (data::Table *t : shared)
        t->close();
    importExport_->exec();
    for (data::Table *t : shared)
        if (!t->tableName().isEmpty())
            t->open();
}

void MainWindow::importPackage(const QString &file)
{
    // A package import is checked against the import refusal here, and exchangeLessons checks its
    // own refusal afterwards.
    if (!teachersAndAdministratorsOnly().check(exchange::importRefusal()))
        return;
    // The file is chosen before the window opens, so it is already selected when it shows.
    importExport_->chooseImportFile(file);
    exchangeLessons();
}

void MainWindow::logInAsDifferentUser()
{
    // Cancelling a new login closes the main window; closeEvent then posts pending edits and ends
    // the program.
    if (login_.exec() != QDialog::Accepted) {
        close();
        return;
    }
    // The role is reapplied for the account just logged in.
    applyRole();
}

void MainWindow::startLesson()
{
    lessonTree_->exec();
}

void MainWindow::addStudent()
{
    newStudent_->exec();
}

void MainWindow::addTeacher()
{
    accountWindows_->newTeacher.exec();
}

void MainWindow::editStudents()
{
    accountWindows_->editStudent.exec();
}

void MainWindow::editTeachers()
{
    accountWindows_->editTeacher.exec();
}

void MainWindow::showTestResults()
{
    // This is checked directly, with its own message, instead of through a Permission.
    if (!teacherOrAdministrator()) {
        Messages::error(QStringLiteral("Only Teachers and Administrators allowed!"));
        return;
    }
    resultsWindow_->exec();
}

void MainWindow::addCourse()
{
    authoring_->newCourse.exec();
}

void MainWindow::addLesson()
{
    authoring_->newLesson.exec();
}

void MainWindow::addBackgroundGraphic()
{
    authoring_->newGraphic.exec();
}

void MainWindow::editCourses()
{
    authoring_->editCourse.exec();
}

void MainWindow::editLessons()
{
    // A new lesson editor is made on the stack for each opening, given the authoring set's
    // new-lesson wizard, and destroyed when it closes.
    authoring::LessonEditor editor(lesson_, speakingCharacter_, authoring_->newLesson, this);
    editor.exec();
}

void MainWindow::editBackgroundGraphics()
{
    authoring_->editBackground.exec();
}

void MainWindow::editPraisePhrases()
{
    authoring_->editPraise.exec();
}

void MainWindow::openDocument(const QString &relative)
{
    // The document path is built from the program's root folder and opened with the desktop's
    // handler for the file.
    openWithShell(QUrl::fromLocalFile(paths::find(paths::join(programValues().rootDirectory, relative))));
}

void MainWindow::openHelpContents()
{
    openDocument(QStringLiteral("documentation/index.htm"));
}

void MainWindow::openFundraising()
{
    openDocument(QStringLiteral("documentation/fundraiser/index.htm"));
}

void MainWindow::showAbout()
{
    const QSize size = this->size();
    // The window shrinks to 5×5 while the About box shows. This relies on the size constraint
    // removed in the constructor; the saved size is restored afterwards.
    resize(5, 5);
    const data::Table *config = settings_.record();
    {
        const QPixmap picture(
            paths::find(paths::join(programValues().rootDirectory, QStringLiteral("images/about.png"))));
        AboutBox box(picture, config->asString(field::Vendor_EMail),
                      config->asString(field::Vendor_Web_Address), this);
        // The box sits in an inner scope, so it is destroyed before the window gets its size back.
        box.exec();
    }
    resize(size);
}

void MainWindow::startTour()
{
    // The tour is given the Student Testing and Test Results buttons to point at.
    assistant::runTour(speakingCharacter_, *this, mainWindowTour(*studentTestingButton_, *testResultsButton_));
}

} // namespace vordana::shell
