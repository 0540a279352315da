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
#include "data/aliases.h"
#include "data/currentlesson.h"
#include "data/currentstudent.h"
#include "data/fieldnames.h"
#include "data/naming.h"
#include "data/paths.h"
#include "data/programvalues.h"
#include "data/settings.h"
#include "data/table.h"
#include "exchange/importexportwindow.h"
#include "exchange/refusals.h"
#include "logindialog.h"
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
#include <QFile>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace vordana::shell {
namespace {

const QString alias = QStringLiteral("lexhall");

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

MainWindow::MainWindow(data::TableRegistry &registry, data::CurrentLesson &lesson, data::Accounts &accounts, data::CurrentStudent &student, data::Settings &settings, assistant::SpeakingCharacter &agentForm, LoginDialog &login,
               OnFirstUse<people::NewStudentWizard> newStudent, OnFirstUse<ColourResolutionDialog> colourAdvice,
               OnFirstUse<session::LessonTreeWindow> lessonTree, OnFirstUse<exchange::ImportExportWindow> impExp,
               OnFirstUse<results::ResultsWindow> resultsWindow,
               OnFirstUse<update::InternetUpdateWindow> internetUpdate,
               OnFirstUse<const authoring::AuthoringWindows> authoring, OnFirstUse<const AccountWindows> accountWindows,
               QWidget *parent)
    : QMainWindow(parent),
      registry_(registry), lesson_(lesson), accounts_(accounts), student_(student), settings_(settings),
      agentForm_(agentForm),
      login_(login),
      newStudent_(std::move(newStudent)),
      colourAdvice_(std::move(colourAdvice)),
      lessonTree_(std::move(lessonTree)),
      impExp_(std::move(impExp)),
      resultsWindow_(std::move(resultsWindow)),
      internetUpdate_(std::move(internetUpdate)),
      authoring_(std::move(authoring)),
      accountWindows_(std::move(accountWindows))
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Vordana"));
    background_ = new MainBackground(this);
    setCentralWidget(background_);
    administrationBtn_ = bigButton(QStringLiteral("Administration"), "AdministrationBtn", background_);
    studentTestingBtn_ = bigButton(QStringLiteral("Student Testing"), "StudentTestingBtn", background_);
    testResultsBtn_ = bigButton(QStringLiteral("     Test Results"), "TestResultsBtn", background_);
    connect(studentTestingBtn_, &QPushButton::clicked, this, &MainWindow::StartLessonClick);
    connect(testResultsBtn_, &QPushButton::clicked, this, &MainWindow::TestResultsClick);
    hat_ = new assistant::HatImage(background_);
    connect(hat_, &assistant::HatImage::clicked, this, &MainWindow::startTour);

    buildMenus();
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
    return authoring_ ? addCommand(menu, text, name, slot) : addPending(menu, text, name);
}

QAction *MainWindow::addAccounts(QMenu *menu, const QString &text, const char *name, void (MainWindow::*slot)())
{
    return accountWindows_ ? addCommand(menu, text, name, slot) : addPending(menu, text, name);
}

void MainWindow::buildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    exchangeCommand_ = addCommand(file, QStringLiteral("&Import/Export Lessons"), "ImportExportLessons",
                                  &MainWindow::ImportExportLessonsClick);
    updateCommand_ = addCommand(file, QStringLiteral("Internet Program &Update"), "InternetProgramUpdate",
                                &MainWindow::InternetUpdateClick);
    file->addSeparator();
    addCommand(file, QStringLiteral("E&xit"), "Exit", &MainWindow::ExitClick);

    QMenu *student = menuBar()->addMenu(QStringLiteral("&Student"));
    addCommand(student, QStringLiteral("&Start Lesson"), "StartLesson", &MainWindow::StartLessonClick);
    addCommand(student, QStringLiteral("&Login as Different User"), "LoginAsDifferentUser",
               &MainWindow::LoginAsDifferentUserClick);

    administrationMenu_ = menuBar()->addMenu(QStringLiteral("&Administration"));
    administrationMenu_->setObjectName(QStringLiteral("AdministrationMenu"));
    QMenu *wizards = administrationMenu_->addMenu(QStringLiteral("Wizards"));
    addAuthoring(wizards, QStringLiteral("New Course"), "NewCourse", &MainWindow::NewCourseClick);
    addAuthoring(wizards, QStringLiteral("New Lesson"), "NewLesson", &MainWindow::NewLessonClick);
    wizards->addSeparator();
    addAuthoring(wizards, QStringLiteral("New Background Graphic"), "NewBackgroundGraphic",
                 &MainWindow::NewBackgroundGraphicClick);
    addCommand(wizards, QStringLiteral("New Student"), "NewStudent", &MainWindow::NewStudentClick);
    addAccounts(wizards, QStringLiteral("New Teacher"), "NewTeacher", &MainWindow::NewTeacherClick);
    QMenu *edit = administrationMenu_->addMenu(QStringLiteral("Edit"));
    addAuthoring(edit, QStringLiteral("Courses"), "EditCourses", &MainWindow::CoursesClick);
    addAuthoring(edit, QStringLiteral("Lessons"), "EditLessons", &MainWindow::LessonsClick);
    edit->addSeparator();
    addAuthoring(edit, QStringLiteral("Background Graphics"), "EditBackgroundGraphics",
                 &MainWindow::BackgroundGraphicsClick);
    addAuthoring(edit, QStringLiteral("Praise Phrases"), "EditPraisePhrases", &MainWindow::PraisePhrasesClick);
    addAccounts(edit, QStringLiteral("Students"), "EditStudents", &MainWindow::StudentsClick);
    addAccounts(edit, QStringLiteral("Teachers"), "EditTeachers", &MainWindow::TeachersClick);
    addCommand(administrationMenu_, QStringLiteral("Test Results"), "TestResults", &MainWindow::TestResultsClick);

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    addCommand(help, QStringLiteral("&Contents"), "Contents", &MainWindow::ContentsClick);
    addCommand(help, QStringLiteral("&Fundraising"), "Fundraising", &MainWindow::FundraisingClick);
    help->addSeparator();
    addCommand(help, QStringLiteral("&About"), "About", &MainWindow::AboutClick);
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    layoutButtons();
}

void MainWindow::layoutButtons()
{
    const ButtonPlaces p = placeButtons(background_->width(), background_->height(), administrationBtn_->width());
    administrationBtn_->move(p.left, p.administrationTop);
    studentTestingBtn_->move(p.left, p.studentTestingTop);
    testResultsBtn_->move(p.left, p.testResultsTop);
    hat_->placeInCorner();
}

bool MainWindow::FormShow()
{
    ProgramValues &pv = programValues();
    const QString root = pv.rootDirectory;

    // A fresh installation carries the marker. The first-start wizard also
    // comes whenever nobody can administer the installation, so a first start
    // that was cancelled or cut short cannot lock the school out.
    const QString marker = paths::find(paths::join(root, QStringLiteral("firststart.txt")));
    const bool freshInstallation = QFile::exists(marker);
    const bool firstStart =
        freshInstallation || !administratorExists(*accounts_.students(), *accounts_.teachers());
    if (firstStart) {
        agentForm_.LoadCharacter(QStringLiteral("Merlin"), QStringLiteral("merlin.acs"));
        agentForm_.setBusy(false);
    }
    if (freshInstallation) {
        data::Aliases::instance().setParams(alias, {QStringLiteral("PATH=") + root});
        data::Aliases::instance().save();
    }

    // The splash goes at once, with its picture, before any other window
    // shows.
    delete splash_.data();

    if (freshInstallation) {
        data::Table *config = settings_.record();
        config->edit();
        config->setString(field::Root_Directory, root);
        config->setString(field::Results_Path, root + QStringLiteral("results"));
        // The update reminder counts from the installation day: a new
        // installation brings the newest program.
        if (!config->asDate(field::Last_Update_Check).isValid())
            config->setDate(field::Last_Update_Check, QDate::currentDate());
        config->post();
    }
    if (firstStart) {
        newStudent_->setTeacherControlsVisible(false);
        newStudent_->setFirstStartTour(true);
        newStudent_->exec();
        newStudent_->setFirstStartTour(false);
        newStudent_->setTeacherControlsVisible(true);
    }
    // The marker is used up only once the first start has made an
    // administrator.
    if (freshInstallation && administratorExists(*accounts_.students(), *accounts_.teachers()))
        QFile::remove(marker);

    if (!data::Aliases::instance().exists(alias))
        data::Aliases::instance().add(alias, root, QStringLiteral("PARADOX"));
    pv.startupComplete = true;

    if (login_.exec() != QDialog::Accepted)
        return false;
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
    if (!updateReminderDue(config->asDate(field::Last_Update_Check), QDateTime::currentDateTime()))
        return;
    if (!Messages::askYesNo(Messages::Icon::Information,
                            QStringLiteral("It has been more than 30 days since you last checked for a software "
                                           "update. Would you like to check now?")))
        return;
    config->edit();
    config->setDate(field::Last_Update_Check, QDate::currentDate());
    config->post();
    InternetUpdateClick();
}

void MainWindow::InternetUpdateClick()
{
    if (!teachersAndAdministratorsOnly().check(update::updateRefusal()))
        return;
    internetUpdate_->setCurrentVersion(QLatin1String(programVersion));
    internetUpdate_->exec();
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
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
    if (activated_)
        return;
    activated_ = true;
    FormActivate();
}

void MainWindow::FormActivate()
{
    data::Table *courses = lesson_.courses();
    if (courses->isOpen()) {
        courses->next();
        courses->first();
    }
    if (accounts_.students()->isOpen())
        accounts_.students()->first();
    applyRole();
    if (needsColourAdvice(colourCount(displayBitsPerPixel(this))))
        colourAdvice_->exec();
}

void MainWindow::applyRole()
{
    const data::Table *student = student_.student();
    const Role role = roleAfterLogin(login_.loginType(), student->asString(field::Login_Name),
                                     student->asString(field::Administrator),
                                     accounts_.loginTeacher()->asString(field::Login_Name));
    setWindowTitle(role.title);
    administrationMenu_->menuAction()->setVisible(role.administratorVisibility);
    exchangeCommand_->setVisible(role.administratorVisibility);
    updateCommand_->setVisible(role.administratorVisibility);
    testResultsBtn_->setVisible(role.administratorVisibility);
    administrationBtn_->setVisible(false);
}

bool MainWindow::teacherOrAdministrator() const
{
    return isTeacherOrAdministrator(login_.loginType(), student_.student()->asString(field::Administrator));
}

Permission MainWindow::teachersAndAdministratorsOnly() const
{
    return Permission([this] { return teacherOrAdministrator(); });
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    try {
        // Moving off a record posts what is still being edited on it.
        for (data::Table *t : {lesson_.courses(), lesson_.lessons(),
                               accounts_.students(), lesson_.words()})
            if (t->isOpen()) {
                t->first();
                t->next();
            }
        registry_.closeAll();
    } catch (const Error &e) {
        // Keep the window, so nothing typed is lost; the user can correct it.
        Messages::error(e.text());
        event->ignore();
        return;
    }
    event->accept();
    QCoreApplication::quit();
}

void MainWindow::ExitClick()
{
    // Exit goes through the same closing as the window's close button, so
    // an edit still pending is posted, not lost.
    close();
}

void MainWindow::accountSaved(const people::AccountKey &saved)
{
    if (!activated_ || saved != login_.account())
        return;
    data::Table *account = saved.kind == people::AccountKey::Kind::Student ? student_.student()
                                                                            : accounts_.loginTeacher();
    account->refresh();
    applyRole();
}

void MainWindow::ImportExportLessonsClick()
{
    if (!teachersAndAdministratorsOnly().check(exchange::exchangeRefusal()))
        return;
    data::Table *const shared[] = {lesson_.courses(), lesson_.lessons(),
                                   lesson_.words()};
    for (data::Table *t : shared)
        t->close();
    impExp_->exec();
    for (data::Table *t : shared)
        if (!t->tableName().isEmpty())
            t->open();
}

void MainWindow::ImportPackage(const QString &file)
{
    if (!teachersAndAdministratorsOnly().check(exchange::importRefusal()))
        return;
    impExp_->chooseImportFile(file);
    ImportExportLessonsClick();
}

void MainWindow::LoginAsDifferentUserClick()
{
    if (login_.exec() != QDialog::Accepted) {
        close();
        return;
    }
    applyRole();
}

void MainWindow::StartLessonClick()
{
    lessonTree_->exec();
}

void MainWindow::NewStudentClick()
{
    newStudent_->exec();
}

void MainWindow::NewTeacherClick()
{
    accountWindows_->newTeacher.exec();
}

void MainWindow::StudentsClick()
{
    accountWindows_->editStudent.exec();
}

void MainWindow::TeachersClick()
{
    accountWindows_->editTeacher.exec();
}

void MainWindow::TestResultsClick()
{
    if (!teacherOrAdministrator()) {
        Messages::error(QStringLiteral("Only Teachers and Administrators allowed!"));
        return;
    }
    resultsWindow_->exec();
}

void MainWindow::NewCourseClick()
{
    authoring_->newCourse.exec();
}

void MainWindow::NewLessonClick()
{
    authoring_->newLesson.exec();
}

void MainWindow::NewBackgroundGraphicClick()
{
    authoring_->newGraphic.exec();
}

void MainWindow::CoursesClick()
{
    authoring_->editCourse.exec();
}

void MainWindow::LessonsClick()
{
    authoring::LessonEditor editor(lesson_, agentForm_, authoring_->newLesson, this);
    editor.exec();
}

void MainWindow::BackgroundGraphicsClick()
{
    authoring_->editBackground.exec();
}

void MainWindow::PraisePhrasesClick()
{
    authoring_->editPraise.exec();
}

void MainWindow::openDocument(const QString &relative)
{
    openWithShell(QUrl::fromLocalFile(paths::find(paths::join(programValues().rootDirectory, relative))));
}

void MainWindow::ContentsClick()
{
    openDocument(QStringLiteral("documentation/index.htm"));
}

void MainWindow::FundraisingClick()
{
    openDocument(QStringLiteral("documentation/fundraiser/index.htm"));
}

void MainWindow::AboutClick()
{
    const QSize size = this->size();
    resize(5, 5);
    const data::Table *config = settings_.record();
    {
        const QPixmap picture(
            paths::find(paths::join(programValues().rootDirectory, QStringLiteral("images/about.png"))));
        AboutBox box(picture, config->asString(field::Vendor_EMail),
                      config->asString(field::Vendor_Web_Address), this);
        box.exec();
    }
    resize(size);
}

QString MainWindow::LessonPath() const
{
    return data::naming::lessonPath(lesson_.courses()->asString(field::Course_Path),
                                    lesson_.lessons()->asString(field::Lesson_Path));
}

void MainWindow::startTour()
{
    assistant::runTour(agentForm_, *this, mainWindowTour(*studentTestingBtn_, *testResultsBtn_));
}

} // namespace vordana::shell
