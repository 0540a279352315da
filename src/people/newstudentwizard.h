#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vordana::data {
class Accounts;
class Table;
}
namespace vordana::ui {
class DbCheckBox;
class DbDateEdit;
class DbEdit;
class DbLookupCombo;
}
namespace vordana::assistant {
class HatImage;
class SpeakingCharacter;
}

namespace vordana::people {

// The New Student Wizard: creates one student account in the shared student
// table. Each opening appends a new record that stays pending until Finish
// posts it or any way of closing the window (Cancel, Escape, the title bar)
// discards it. While a guided tour owns the speaking character the window
// neither finishes nor closes.
//
// The boxes bind to the accounts' tables when the window is created.
class NewStudentWizard : public QDialog {
    Q_OBJECT
public:
    NewStudentWizard(data::Accounts &accounts, assistant::SpeakingCharacter &speakingCharacter, QWidget *parent = nullptr);

    // Start-up's first-start run: the tour starts on opening, with the
    // character start-up has already loaded.
    void setFirstStartTour(bool on) { firstStartTour_ = on; }
    bool firstStartTour() const { return firstStartTour_; }
    // The "Teacher" label, the teacher list and the Administrator check box;
    // while the check box is hidden, Finish makes the account an
    // administrator, and an administrator needs a password: the two hidden
    // password boxes show instead. The window fits itself to the controls
    // shown.
    void setTeacherControlsVisible(bool visible);

public slots:
    // Finish: checks the entries (the names, then that no other student or
    // teacher has the login name), posts the record, names its result table
    // and closes. Errors of the table (a social security number that does
    // not fit its mask) are not caught here: the window stays open with the
    // record unposted.
    void finish();
    void cancel();
    // The hat picture's guided tour.
    void startTour();
    // Every way of closing without Finish comes here.
    void reject() override;

    // However the window closes, no typed password stays in it.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Each opening: a new pending record, fresh lists, and at a first start
    // the tour.
    void startNewStudent();
    void fitToControls();
    // After leaving either name box.
    void updateLoginName();
    data::Table *students() const;
    bool assistantBusy() const;

    data::Accounts &accounts_;
    assistant::SpeakingCharacter &character_;
    bool firstStartTour_ = false;

    QLabel *heading_;
    ui::DbEdit *firstNameBox_;
    ui::DbEdit *initialBox_;
    ui::DbEdit *lastNameBox_;
    ui::DbEdit *loginNameBox_;
    QLabel *passwordLabel_;
    QLineEdit *passwordBox_;
    QLabel *passwordAgainLabel_;
    QLineEdit *passwordAgainBox_;
    ui::DbDateEdit *birthDateBox_;
    ui::DbEdit *ssNumberBox_;
    ui::DbLookupCombo *gradeList_;
    QLabel *teacherLabel_;
    ui::DbLookupCombo *teacherList_;
    ui::DbCheckBox *administratorCheck_;
    QPushButton *finishButton_;
    QPushButton *cancelButton_;
    assistant::HatImage *hat_;
};

} // namespace vordana::people
