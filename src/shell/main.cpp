// Program entry: the splash picture, the single-copy guard, the long-lived
// windows and modules, each given what it uses, the main window and the loop.
#include "assistant/agentform.h"
#include "assistant/desktopagentcontrol.h"
#include "authoring/authoringwindows.h"
#include "authoring/backgroundeditor.h"
#include "authoring/courseeditor.h"
#include "authoring/coursewizard.h"
#include "authoring/graphicwizard.h"
#include "authoring/lessonwizard.h"
#include "authoring/praiseeditor.h"
#include "colourdepth.h"
#include "colourresolution.h"
#include "data/datamodule.h"
#include "data/paths.h"
#include "exchange/impexpwindow.h"
#include "loginwindow.h"
#include "mainwindow.h"
#include "people/editstudent.h"
#include "people/editteacher.h"
#include "people/newstudentwizard.h"
#include "people/newteacherwizard.h"
#include "results/resultsmodule.h"
#include "results/resultswindow.h"
#include "session/lessontree.h"
#include "session/sessionwindow.h"
#include "singlecopy.h"
#include "splash.h"
#include "startup.h"
#include "base/application.h"
#include "base/error.h"
#include "base/messages.h"
#include "ui/enterkey.h"
#include "update/internetlessonactions.h"
#include "update/internetupdatewindow.h"
#include "update/netlessonswindow.h"
#include "update/submitwindow.h"
#include "update/vendorhost.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <initializer_list>
#include <memory>

using namespace vordana;

namespace {

// "vordana --import FILE.VDZ" opens the import/export window on the Import
// tab with that package chosen, as a file manager does when a package is
// opened with the program.
QString packageToImport(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption import(QStringLiteral("import"), QString(), QStringLiteral("file"));
    parser.addOption(import);
    parser.parse(arguments);
    return parser.value(import);
}

} // namespace

int main(int argc, char **argv)
{
    Application app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    app.installEventFilter(new ui::EnterPressesButtons(&app));

    shell::SingleCopyGuard guard(shell::SingleCopyGuard::nameForExecutable(QCoreApplication::applicationFilePath()));
    if (!guard.isFirstCopy())
        return 0; // the running copy has been asked to come to the front

    // Qt cannot paint on a screen of too few colours, not even a message
    // box, so the advice comes before any window: on the terminal, and in
    // the X server's own plain message window where there is one.
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (shell::tooFewBitsToPaint(screen ? screen->depth() : 0)) {
        const QString advice = shell::TForm10_ColorResolution::adviceText();
        std::fputs(qPrintable(advice + QLatin1Char('\n')), stderr);
        QProcess::execute(QStringLiteral("xmessage"),
                          {QStringLiteral("-center"), QStringLiteral("-buttons"), QStringLiteral("OK"),
                           QStringLiteral("-default"), QStringLiteral("OK"), QStringLiteral("-title"),
                           QStringLiteral("Screen Color Resolution"), advice});
        return 2;
    }

    const QString root = QCoreApplication::applicationDirPath();
    auto *splash = new shell::SplashWindow(paths::find(paths::join(root, QStringLiteral("images/splash.png"))));
    splash->show();
    app.processEvents();

    update::VendorHost vendorHost;
    std::unique_ptr<update::InternetLessonActions> internetLessons;
    shell::TForm1 *mainWindow = nullptr;
    update::TFrmInternetUpdate *internetUpdate = nullptr;
    std::unique_ptr<authoring::AuthoringWindows> authoringWindows;
    std::unique_ptr<shell::AccountWindows> accountWindows;
    exchange::TFrmImpExp *impExp = nullptr;
    try {
        // The data module opens its tables through the alias prepared here.
        shell::enterRoot(root);
        auto *dataModule = new data::TDataModule1(&app);
        dataModule->DataModule1Create();
        auto *agentForm = new assistant::TAgentForm(std::make_unique<assistant::DesktopAgentControl>(), &app);
        auto *results = new results::TDataModuleResults(&app);
        auto *sessionWindow = new session::TForm2_Test(*dataModule, *agentForm);
        auto *lessonTree = new session::TForm22_LessonTree(*dataModule, *results, *sessionWindow, *agentForm);
        auto *login = new shell::TForm21_Login(*dataModule, *agentForm);
        auto *newStudent = new people::TForm19_NewStudent(*dataModule, *agentForm);
        auto *newTeacher = new people::TFrm30NewTeacher(*dataModule);
        auto loggedIn = [login] { return login->account(); };
        auto *editStudent = new people::TForm17_EditStudent(*dataModule, loggedIn);
        auto *editTeacher = new people::TForm33_EditTeacher(*dataModule, loggedIn);
        auto *colourAdvice = new shell::TForm10_ColorResolution();
        auto *newCourse = new authoring::TFrm29NewCourseWiz(*dataModule);
        auto *editCourse = new authoring::TForm31_EditCourse(*dataModule);
        auto *newLesson = new authoring::TForm26_NewLessonWiz(*dataModule);
        auto *newGraphic = new authoring::TFrm27NewGraphicWiz(*dataModule);
        auto *editBackground = new authoring::TForm28_EditBackGround(*dataModule);
        auto *editPraise = new authoring::TForm34_EditPraise(*dataModule);
        authoringWindows = std::make_unique<authoring::AuthoringWindows>(*newCourse, *editCourse, *newLesson,
                                                                         *newGraphic, *editBackground, *editPraise);
        // The vendor's settings are read from the settings record at each use.
        const auto vendor = [dataModule] { return update::VendorSettings::from(*dataModule->wwConfigTable); };
        auto *netLessons = new update::TForm35_NetLessons(*dataModule, vendorHost, vendor);
        auto *submitDetails = new update::TForm36_SubmitNetLessons(*dataModule);
        internetLessons =
            std::make_unique<update::InternetLessonActions>(*netLessons, *submitDetails, vendorHost, vendor);
        impExp = new exchange::TFrmImpExp(internetLessons.get());
        for (QWidget *window : std::initializer_list<QWidget *>{netLessons, submitDetails})
            window->setParent(impExp, window->windowFlags());
        internetUpdate = new update::TFrmInternetUpdate(vendorHost, vendor, root);
        auto *resultsWindow = new results::TForm16_Results(*results);
        accountWindows = std::make_unique<shell::AccountWindows>(*newTeacher, *editStudent, *editTeacher);
        mainWindow = new shell::TForm1(*dataModule, *agentForm, *login, *newStudent, *colourAdvice, *lessonTree,
                                       *impExp, *resultsWindow, *internetUpdate, authoringWindows.get(),
                                       accountWindows.get());
        // The other windows open over the main window and go with it.
        for (QWidget *window : std::initializer_list<QWidget *>{sessionWindow, lessonTree, login, newStudent,
                                                                colourAdvice, impExp, resultsWindow, internetUpdate,
                                                                newCourse, editCourse, newLesson, newGraphic,
                                                                editBackground, editPraise, newTeacher, editStudent,
                                                                editTeacher})
            window->setParent(mainWindow, window->windowFlags());
    } catch (const Error &e) {
        // Without the word table and the settings the program cannot work.
        Messages::error(e.text());
        return 1;
    }
    QObject::connect(&guard, &shell::SingleCopyGuard::raiseRequested, mainWindow, [mainWindow] {
        if (mainWindow->isMinimized())
            mainWindow->showNormal();
        mainWindow->raise();
        mainWindow->activateWindow();
    });

    // A started update program takes over: the program ends, also when the
    // update was started from the reminder before the main window showed.
    bool updating = false;
    QObject::connect(internetUpdate, &update::TFrmInternetUpdate::endApplication, mainWindow,
                     [&updating, internetUpdate, mainWindow] {
                         updating = true;
                         internetUpdate->done(QDialog::Accepted);
                         mainWindow->close();
                     });

    mainWindow->setSplash(splash);
    try {
        if (!mainWindow->FormShow() || updating)
            return 0;
    } catch (const Error &e) {
        Messages::error(e.text());
        return 1;
    }
    mainWindow->show();
    const QString package = packageToImport(app.arguments());
    if (!package.isEmpty()) {
        impExp->chooseImportFile(QFileInfo(package).absoluteFilePath());
        QTimer::singleShot(0, mainWindow, &shell::TForm1::ImportExportLessonsClick);
    }
    return app.exec();
}
