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
class TDataModule1;
}
namespace vordana::assistant {
class HatImage;
class TAgentForm;
}
namespace vordana::people {
class TForm17_EditStudent;
class TForm19_NewStudent;
class TForm33_EditTeacher;
class TFrm30NewTeacher;
}
namespace vordana::session {
class TForm22_LessonTree;
}
namespace vordana::exchange {
class TFrmImpExp;
}
namespace vordana::results {
class TForm16_Results;
}
namespace vordana::update {
class TFrmInternetUpdate;
}

namespace vordana::shell {

class MainBackground;
class TForm10_ColorResolution;
class TForm21_Login;

// The account windows the Administration menu opens besides the New
// Student Wizard.
struct AccountWindows {
    people::TFrm30NewTeacher &newTeacher;
    people::TForm17_EditStudent &editStudent;
    people::TForm33_EditTeacher &editTeacher;
};

// The main window: the hub from which every other window is opened; each
// is made when it is first opened (OnFirstUse). Its first showing runs the
// first start and the login;
// closing it posts what is still being edited and closes the tables. The
// root directory and the alias are prepared before it is created
// (enterRoot), as the data module it is given has opened its tables there.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    TForm1(data::TDataModule1 &dataModule, assistant::TAgentForm &agentForm, TForm21_Login &login,
           OnFirstUse<people::TForm19_NewStudent> newStudent, OnFirstUse<TForm10_ColorResolution> colourAdvice,
           OnFirstUse<session::TForm22_LessonTree> lessonTree, OnFirstUse<exchange::TFrmImpExp> impExp,
           OnFirstUse<results::TForm16_Results> resultsWindow,
           OnFirstUse<update::TFrmInternetUpdate> internetUpdate,
           OnFirstUse<const authoring::AuthoringWindows> authoring = {},
           OnFirstUse<const AccountWindows> accounts = {}, QWidget *parent = nullptr);
    ~TForm1() override;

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
    QAction *addCommand(QMenu *menu, const QString &text, const char *name, void (TForm1::*slot)());
    QAction *addPending(QMenu *menu, const QString &text, const char *name);
    QAction *addAuthoring(QMenu *menu, const QString &text, const char *name, void (TForm1::*slot)());
    QAction *addAccounts(QMenu *menu, const QString &text, const char *name, void (TForm1::*slot)());

    data::TDataModule1 &dataModule_;
    assistant::TAgentForm &agentForm_;
    TForm21_Login &login_;
    OnFirstUse<people::TForm19_NewStudent> newStudent_;
    OnFirstUse<TForm10_ColorResolution> colourAdvice_;
    OnFirstUse<session::TForm22_LessonTree> lessonTree_;
    OnFirstUse<exchange::TFrmImpExp> impExp_;
    OnFirstUse<results::TForm16_Results> resultsWindow_;
    OnFirstUse<update::TFrmInternetUpdate> internetUpdate_;
    OnFirstUse<const authoring::AuthoringWindows> authoring_;
    OnFirstUse<const AccountWindows> accounts_;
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
