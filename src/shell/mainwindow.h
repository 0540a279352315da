#pragma once

#include "authoring/authoringwindows.h"
#include "base/permission.h"
#include "onfirstuse.h"
#include "people/accounts.h"
#include "roles.h"

#include <QMainWindow>
#include <QPointer>

class QAction;
class QMenu;
class QPushButton;

namespace vordana::data {
class TableRegistry;
class CurrentLesson;
class Accounts;
class CurrentStudent;
class Settings;
}
namespace vordana::assistant {
class HatImage;
class SpeakingCharacter;
}
namespace vordana::people {
class StudentEditor;
class NewStudentWizard;
class TeacherEditor;
class NewTeacherWizard;
}
namespace vordana::session {
class LessonTreeWindow;
}
namespace vordana::exchange {
class ImportExportWindow;
}
namespace vordana::results {
class ResultsWindow;
}
namespace vordana::update {
class InternetUpdateWindow;
}

namespace vordana::shell {

class MainBackground;
class ColourResolutionDialog;
class LoginDialog;

// The account windows the Administration menu opens besides the New
// Student Wizard.
struct AccountWindows {
    people::NewTeacherWizard &newTeacher;
    people::StudentEditor &editStudent;
    people::TeacherEditor &editTeacher;
};

// The main window: the hub from which every other window is opened; each
// is made when it is first opened (OnFirstUse). Before it first shows,
// start() runs the first start (FirstStart and its wizard) and the login;
// closing it posts what is still being edited and closes the tables. The
// root directory and the alias are prepared before it is created
// (enterRoot), as the shared tables it is given have been opened there.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(data::TableRegistry &registry, data::CurrentLesson &lesson, data::Accounts &accounts, data::CurrentStudent &student, data::Settings &settings, assistant::SpeakingCharacter &speakingCharacter, LoginDialog &login,
           OnFirstUse<people::NewStudentWizard> newStudent, OnFirstUse<ColourResolutionDialog> colourAdvice,
           OnFirstUse<session::LessonTreeWindow> lessonTree, OnFirstUse<exchange::ImportExportWindow> impExp,
           OnFirstUse<results::ResultsWindow> resultsWindow,
           OnFirstUse<update::InternetUpdateWindow> internetUpdate,
           OnFirstUse<const authoring::AuthoringWindows> authoring = {},
           OnFirstUse<const AccountWindows> accountWindows = {}, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The start, before the window becomes visible: the first start when it
    // is due, then the login. False when the login was cancelled: the
    // program then ends.
    bool start();
    void setSplash(QWidget *splash) { splash_ = splash; }

    void applyRole();
    void warnOfNetworkFolder();
    // The role test at this moment: a teacher, or a student account marked
    // Administrator.
    bool teacherOrAdministrator() const;
    // The rule of the work only teachers and administrators may do (lesson
    // exchange, the program update), for the windows that do it.
    Permission teachersAndAdministratorsOnly() const;
    void exitProgram();
    // Shows the import/export window with the shared course, lesson and word
    // tables closed, so it works on the table files alone; they are opened
    // again afterwards and the word table follows the current lesson.
    void exchangeLessons();
    // "vordana --import FILE": the import/export window on its Import tab
    // with the package chosen.
    void importPackage(const QString &file);
    void logInAsDifferentUser();
    void startLesson();
    void addStudent();
    void addTeacher();
    void editStudents();
    void editTeachers();
    void showTestResults();
    void openHelpContents();
    void openFundraising();
    void showAbout();
    void updateProgram();
    // The authoring windows; their commands are enabled when the windows are given.
    void addCourse();
    void addLesson();
    void addBackgroundGraphic();
    void editCourses();
    void editLessons();
    void editBackgroundGraphics();
    void editPraisePhrases();
    // The hat picture's guided tour.
    void startTour();

    QPushButton *administrationButton() const { return administrationButton_; }
    QPushButton *studentTestingButton() const { return studentTestingButton_; }
    QPushButton *testResultsButton() const { return testResultsButton_; }
    QMenu *administrationMenu() const { return administrationMenu_; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void layoutButtons();
    // The first activation: the first course and student become current,
    // the role applies, and a screen of few colours gets its advice.
    void firstActivation();
    void remindOfUpdate();
    // Saving the account one is logged in with applies its rights, and its
    // login name in the title, at once.
    void accountSaved(const people::AccountKey &saved);
    void openDocument(const QString &relative);
    QAction *addCommand(QMenu *menu, const QString &text, const char *name, void (MainWindow::*slot)());
    QAction *addPending(QMenu *menu, const QString &text, const char *name);
    QAction *addAuthoring(QMenu *menu, const QString &text, const char *name, void (MainWindow::*slot)());
    QAction *addAccounts(QMenu *menu, const QString &text, const char *name, void (MainWindow::*slot)());

    data::TableRegistry &registry_;
    data::CurrentLesson &lesson_;

    data::Accounts &accounts_;

    data::CurrentStudent &student_;

    data::Settings &settings_;
    assistant::SpeakingCharacter &speakingCharacter_;
    LoginDialog &login_;
    OnFirstUse<people::NewStudentWizard> newStudent_;
    OnFirstUse<ColourResolutionDialog> colourAdvice_;
    OnFirstUse<session::LessonTreeWindow> lessonTree_;
    OnFirstUse<exchange::ImportExportWindow> importExport_;
    OnFirstUse<results::ResultsWindow> resultsWindow_;
    OnFirstUse<update::InternetUpdateWindow> internetUpdate_;
    OnFirstUse<const authoring::AuthoringWindows> authoring_;
    OnFirstUse<const AccountWindows> accountWindows_;
    MainBackground *background_;
    QPushButton *administrationButton_;
    QPushButton *studentTestingButton_;
    QPushButton *testResultsButton_;
    assistant::HatImage *hat_;
    QMenu *administrationMenu_ = nullptr;
    QAction *exchangeCommand_ = nullptr;
    QAction *updateCommand_ = nullptr;
    QPointer<QWidget> splash_;
    bool activated_ = false;
    bool networkFolderTold_ = false;
};

} // namespace vordana::shell
