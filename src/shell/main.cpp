// Program entry: the splash picture, the single-copy guard, the long-lived
// windows and modules in their fixed order, the main window and the loop.
#include "assistant/agentform.h"
#include "assistant/desktopagentcontrol.h"
#include "colourresolution.h"
#include "data/datamodule.h"
#include "data/paths.h"
#include "data/programvalues.h"
#include "loginwindow.h"
#include "mainwindow.h"
#include "people/newstudentwizard.h"
#include "program.h"
#include "session/lessontree.h"
#include "session/resultsmodule.h"
#include "session/sessionwindow.h"
#include "singlecopy.h"
#include "splash.h"
#include "base/application.h"
#include "base/error.h"
#include "base/messages.h"

#include <memory>

using namespace vordana;

int main(int argc, char **argv)
{
    Application app(argc, argv);
    app.setQuitOnLastWindowClosed(false);

    shell::SingleCopyGuard guard(shell::SingleCopyGuard::nameForExecutable(QCoreApplication::applicationFilePath()));
    if (!guard.isFirstCopy())
        return 0; // the running copy has been asked to come to the front

    const QString root = QCoreApplication::applicationDirPath();
    auto *splash = new shell::SplashWindow(paths::find(paths::join(root, QStringLiteral("images/splash.png"))));
    splash->show();
    app.processEvents();

    shell::Program &program = shell::program();
    try {
        program.mainWindow = new shell::TForm1(root);
        program.login = new shell::TForm21_Login(program.mainWindow);
        program.dataModule = new data::TDataModule1(&app);
        program.dataModule->DataModule1Create();
        program.newStudent = new people::TForm19_NewStudent(program.mainWindow);
        program.agentForm =
            new assistant::TAgentForm(std::make_unique<assistant::DesktopAgentControl>(), &app);
        // The session windows take the data module and the assistant, so
        // they come after them.
        auto *results = new session::TDataModuleResults(&app);
        auto *sessionWindow = new session::TForm2_Test(*program.dataModule, *program.agentForm, program.mainWindow);
        program.lessonTree = new session::TForm22_LessonTree(*program.dataModule, *results, *sessionWindow,
                                                             *program.agentForm, program.mainWindow);
        program.colorResolution = new shell::TForm10_ColorResolution(program.mainWindow);
    } catch (const Error &e) {
        // Without the word table and the settings the program cannot work.
        Messages::error(e.text());
        return 1;
    }
    QObject::connect(&guard, &shell::SingleCopyGuard::raiseRequested, program.mainWindow, [&program] {
        shell::TForm1 *w = program.mainWindow;
        if (w->isMinimized())
            w->showNormal();
        w->raise();
        w->activateWindow();
    });

    program.mainWindow->setSplash(splash);
    try {
        if (!program.mainWindow->FormShow())
            return 0;
    } catch (const Error &e) {
        Messages::error(e.text());
        return 1;
    }
    program.mainWindow->show();
    return app.exec();
}
