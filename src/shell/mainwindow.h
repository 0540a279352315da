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
// is made when it is first opened (OnFirstUse). Its first showing runs the
// first start and the login;
// closing it posts what is still being edited and closes the tables. The
// root directory and the alias are prepared before it is created
// (enterRoot), as the shared tables it is given have been opened there.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(data::TableRegistry &registry, data::CurrentLesson &lesson, data::Accounts &accounts, data::CurrentStudent &student, data::Settings &settings, assistant::SpeakingCharacter &agentForm, LoginDialog &login,
           OnFirstUse<people::NewStudentWizard> newStudent, OnFirstUse<ColourResolutionDialog> colourAdvice,
           OnFirstUse<session::LessonTreeWindow> lessonTree, OnFirstUse<exchange::ImportExportWindow> impExp,
           OnFirstUse<results::ResultsWindow> resultsWindow,
           OnFirstUse<update::InternetUpdateWindow> internetUpdate,
           OnFirstUse<const authoring::AuthoringWindows> authoring = {},
           OnFirstUse<const AccountWindows> accountWindows = {}, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The first showing, before the window becomes visible. False when the
    // login was cancelled: the program then ends.
    bool FormShow();
    void setSplash(QWidget *splash) { splash_ = splash; }

    // The current lesson's picture directory, relative.
    QString LessonPath() const;

    void applyRole();
    // The role test at this moment: a teacher, or a student account marked
    // Administrator.
    bool teacherOrAdministrator() const;
    // The rule of the work only teachers and administrators may do (lesson
    // exchange, the program update), for the windows that do it.
    Permission teachersAndAdministratorsOnly() const;
    void ExitClick();
    // Shows the import/export window with the shared course, lesson and word
    // tables closed, so it works on the table files alone; they are opened
    // again afterwards and the word table follows the current lesson.
    void ImportExportLessonsClick();
    // "vordana --import FILE": the import/export window on its Import tab
    // with the package chosen.
    void ImportPackage(const QString &file);
    void LoginAsDifferentUserClick();
    void StartLessonClick();
    void NewStudentClick();
    void NewTeacherClick();
    void StudentsClick();
    void TeachersClick();
    void TestResultsClick();
    void ContentsClick();
    void FundraisingClick();
    void AboutClick();
    void InternetUpdateClick();
    // The authoring windows; their commands are enabled when the windows are given.
    void NewCourseClick();
    void NewLessonClick();
    void NewBackgroundGraphicClick();
    void CoursesClick();
    void LessonsClick();
    void BackgroundGraphicsClick();
    void PraisePhrasesClick();
    // The hat picture's guided tour.
    void startTour();

    QPushButton *administrationButton() const { return administrationBtn_; }
    QPushButton *studentTestingButton() const { return studentTestingBtn_; }
    QPushButton *testResultsButton() const { return testResultsBtn_; }
    QMenu *administrationMenu() const { return administrationMenu_; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void layoutButtons();
    void firstActivation();
    void remindOfUpdate();
    // Saving the account one is logged in with applies its rights, and its
    // login name in the title, at once.
    void accountSaved(const people::AccountKey &saved);
    void FormActivate();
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
    assistant::SpeakingCharacter &agentForm_;
    LoginDialog &login_;
    OnFirstUse<people::NewStudentWizard> newStudent_;
    OnFirstUse<ColourResolutionDialog> colourAdvice_;
    OnFirstUse<session::LessonTreeWindow> lessonTree_;
    OnFirstUse<exchange::ImportExportWindow> impExp_;
    OnFirstUse<results::ResultsWindow> resultsWindow_;
    OnFirstUse<update::InternetUpdateWindow> internetUpdate_;
    OnFirstUse<const authoring::AuthoringWindows> authoring_;
    OnFirstUse<const AccountWindows> accountWindows_;
    MainBackground *background_;
    QPushButton *administrationBtn_;
    QPushButton *studentTestingBtn_;
    QPushButton *testResultsBtn_;
    assistant::HatImage *hat_;
    QMenu *administrationMenu_ = nullptr;
    QAction *exchangeCommand_ = nullptr;
    QAction *updateCommand_ = nullptr;
    QPointer<QWidget> splash_;
    bool activated_ = false;
};

} // namespace vordana::shell
