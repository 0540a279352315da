// Program entry: the splash picture, the single-copy guard, the shared tables,
// the character and the login window, the main window with how to make each
// other window when it is first opened (each given what it uses), the loop.
#include "assistant/speakingcharacter.h"
#include "assistant/desktopagentcontrol.h"
#include "authoring/authoringwindows.h"
#include "authoring/backgroundeditor.h"
#include "authoring/courseeditor.h"
#include "authoring/coursewizard.h"
#include "authoring/backgroundwizard.h"
#include "authoring/lessonwizard.h"
#include "authoring/praiseeditor.h"
#include "colourdepth.h"
#include "colourresolution.h"
#include "data/paths.h"
#include "data/serverstore.h"
#include "data/sharedtables.h"
#include "data/tablelocation.h"
#include "exchange/importexportwindow.h"
#include "logindialog.h"
#include "mainwindow.h"
#include "people/studenteditor.h"
#include "people/teachereditor.h"
#include "people/newstudentwizard.h"
#include "people/newteacherwizard.h"
#include "results/resultstables.h"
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
#include "ui/messageconfirmations.h"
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
// The name is made absolute at once, before the program moves into its root.
QString packageToImport(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption import(QStringLiteral("import"), QString(), QStringLiteral("file"));
    parser.addOption(import);
    parser.parse(arguments);
    const QString file = parser.value(import);
    return file.isEmpty() ? file : QFileInfo(file).absoluteFilePath();
}

} // namespace

int main(int argc, char **argv)
{
    // The shared tables outlive the application and so every window.
    std::unique_ptr<data::SharedTables> shared;
    Application app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    app.installEventFilter(new ui::EnterPressesButtons(&app));

    // One copy per installation: a later start of this one brings the
    // running copy to the front and says so; other installations run beside.
    const QString root = QCoreApplication::applicationDirPath();
    shell::SingleCopyGuard guard(shell::SingleCopyGuard::nameForInstallation(root));
    if (!guard.isFirstCopy()) {
        std::fputs(qPrintable(shell::alreadyRunningNotice(root, guard.raisedWindow()) + QLatin1Char('\n')), stderr);
        return 0;
    }

    // Qt cannot paint on a screen of too few colours, not even a message
    // box, so the advice comes before any window: on the terminal, and in
    // the X server's own plain message window where there is one.
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (shell::tooFewBitsToPaint(screen ? screen->depth() : 0)) {
        const QString advice = shell::ColourResolutionDialog::adviceText();
        std::fputs(qPrintable(advice + QLatin1Char('\n')), stderr);
        QProcess::execute(QStringLiteral("xmessage"),
                          {QStringLiteral("-center"), QStringLiteral("-buttons"), QStringLiteral("OK"),
                           QStringLiteral("-default"), QStringLiteral("OK"), QStringLiteral("-title"),
                           QStringLiteral("Screen Color Resolution"), advice});
        return 2;
    }

    auto *splash = new shell::SplashWindow(paths::find(paths::join(root, QStringLiteral("images/splash.png"))));
    splash->show();
    app.processEvents();

    // "vordana --import FILE.VDZ" chooses the package in the import/export
    // window, which is then opened over the main window for those who may
    // import lessons.
    const QString package = packageToImport(app.arguments());

    update::VendorHost vendorHost;
    std::unique_ptr<update::InternetLessonActions> internetLessons;
    // The lesson tree and the results window share the results module.
    shell::OnFirstUse<results::ResultsTables> resultsModule(
        [] { return std::make_unique<results::ResultsTables>(); });
    shell::MainWindow *mainWindow = nullptr;
    // A started update program takes over: the program ends, also when the
    // update was started from the reminder before the main window showed.
    bool updating = false;
    try {
        // The shared tables open through the alias prepared here; a table
        // that fails is told about, and the program goes on without it.
        shell::enterRoot(root);
        // A lab's server that cannot be reached is named once, and nothing
        // is made locally in its place.
        try {
            data::requireInstallationServer();
        } catch (const Error &e) {
            Messages::error(e.text());
            return 1;
        }
        data::server::setReconnectNotice([](const QString &text) { Messages::information(text); });
        shared = std::make_unique<data::SharedTables>(ui::messageConfirmations());
        for (const Error &failure : shared->registry.openAll())
            Messages::error(failure.text());
        data::SharedTables *tables = shared.get();
        auto *speakingCharacter = new assistant::SpeakingCharacter(std::make_unique<assistant::DesktopAgentControl>(), &app);
        auto *login = new shell::LoginDialog(tables->accounts, tables->student, *speakingCharacter);

        // The other windows are made when they are first opened. They open
        // over the main window and go with it.
        const auto overMain = [&mainWindow]<class W>(W *window) {
            window->setParent(mainWindow, window->windowFlags());
            return std::unique_ptr<W>(window);
        };
        const auto made = [overMain](auto *window) {
            overMain(window).release();
            return window;
        };
        const auto lessonTree = [=, &resultsModule, &mainWindow] {
            auto *sessionWindow = made(new session::SessionWindow(tables->lesson, tables->student, tables->phrases, *speakingCharacter));
            auto tree = overMain(new session::LessonTreeWindow(tables->lesson, tables->accounts, tables->student, *resultsModule, *sessionWindow, *speakingCharacter));
            tree->setWorksheetPermission(mainWindow->teachersAndAdministratorsOnly());
            return tree;
        };
        const auto newStudent = [=] { return overMain(new people::NewStudentWizard(tables->accounts, *speakingCharacter)); };
        const auto colourAdvice = [=] { return overMain(new shell::ColourResolutionDialog()); };
        const auto loggedIn = [login] { return login->account(); };
        const auto accountWindows = [=] {
            return std::make_unique<const shell::AccountWindows>(
                shell::AccountWindows{*made(new people::NewTeacherWizard(tables->accounts)),
                                      *made(new people::StudentEditor(tables->accounts, loggedIn)),
                                      *made(new people::TeacherEditor(tables->accounts, loggedIn))});
        };
        const auto authoringWindows = [=] {
            return std::make_unique<const authoring::AuthoringWindows>(authoring::AuthoringWindows{
                *made(new authoring::NewCourseWizard(tables->lesson, tables->accounts)),
                *made(new authoring::CourseEditor(tables->lesson, tables->accounts)),
                *made(new authoring::NewLessonWizard(tables->lesson)),
                *made(new authoring::NewBackgroundWizard(tables->lesson)),
                *made(new authoring::BackgroundEditor(tables->lesson)),
                *made(new authoring::PraiseEditor(tables->phrases))});
        };
        // The vendor's settings are read from the settings record at each use.
        const auto vendor = [tables] { return update::VendorSettings::from(*tables->settings.record()); };
        const auto impExp = [=, &vendorHost, &internetLessons, &mainWindow] {
            auto *netLessons = new update::NetLessonsWindow(tables->netLessons, vendorHost, vendor);
            auto *submitDetails = new update::SubmitLessonsWindow(tables->accounts, tables->netLessons);
            internetLessons =
                std::make_unique<update::InternetLessonActions>(*netLessons, *submitDetails, vendorHost, vendor);
            auto window = overMain(new exchange::ImportExportWindow(internetLessons.get()));
            window->setPermission(mainWindow->teachersAndAdministratorsOnly());
            for (QWidget *w : std::initializer_list<QWidget *>{netLessons, submitDetails})
                w->setParent(window.get(), w->windowFlags());
            return window;
        };
        const auto internetUpdate = [=, &vendorHost, &updating, &mainWindow] {
            auto window = overMain(new update::InternetUpdateWindow(vendorHost, vendor, root));
            window->setPermission(mainWindow->teachersAndAdministratorsOnly());
            QObject::connect(window.get(), &update::InternetUpdateWindow::endApplication, mainWindow,
                             [&updating, window = window.get(), main = mainWindow] {
                                 updating = true;
                                 window->done(QDialog::Accepted);
                                 main->close();
                             });
            return window;
        };
        const auto resultsWindow = [=, &resultsModule] { return overMain(new results::ResultsWindow(*resultsModule)); };
        mainWindow = new shell::MainWindow(tables->registry, tables->lesson, tables->accounts, tables->student, tables->settings, *speakingCharacter, *login, newStudent, colourAdvice, lessonTree, impExp,
                                       resultsWindow, internetUpdate, authoringWindows, accountWindows);
        login->setParent(mainWindow, login->windowFlags());
    } catch (const Error &e) {
        // Without the word table and the settings the program cannot work.
        Messages::error(e.text());
        return 1;
    }
    guard.answerWith([mainWindow] {
        if (mainWindow->isMinimized())
            mainWindow->showNormal();
        mainWindow->raise();
        mainWindow->activateWindow();
        // A dialog waiting for an answer, such as the login window, is what
        // the user must see; the main window may not even be shown yet.
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            dialog->raise();
            dialog->activateWindow();
            return dialog->windowTitle();
        }
        return mainWindow->isVisible() ? mainWindow->windowTitle() : QString();
    });

    mainWindow->setSplash(splash);
    try {
        if (!mainWindow->start() || updating)
            return 0;
    } catch (const Error &e) {
        Messages::error(e.text());
        return 1;
    }
    mainWindow->show();
    if (!package.isEmpty())
        QTimer::singleShot(0, mainWindow, [mainWindow, package] { mainWindow->importPackage(package); });
    return app.exec();
}
