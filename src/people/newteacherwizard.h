#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace vordana::data {
class Accounts;
class Table;
}
namespace vordana::ui {
class DbEdit;
class DbLookupCombo;
}

namespace vordana::people {

class PasswordBox;

// The New Teacher wizard: creates one teacher account in the shared teacher
// table. Each opening appends a new record that stays pending until Finish
// posts it; any way of closing without Finish discards it.
class NewTeacherWizard : public QDialog {
    Q_OBJECT
public:
    explicit NewTeacherWizard(data::Accounts &accounts, QWidget *parent = nullptr);

public slots:
    // Finish: checks the names, then that no other student or teacher has
    // the login name, posts the record (a typed password is stored as its
    // hash) and closes. A refusal of the table (a social security number
    // that does not fit its pattern) is shown and the window stays open with
    // everything typed.
    void finish();
    void cancel();
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void startNewTeacher();
    void updateLoginName();
    data::Table *teachers() const;

    data::Accounts &accounts_;
    ui::DbEdit *firstNameBox_;
    ui::DbEdit *initialBox_;
    ui::DbEdit *lastNameBox_;
    ui::DbEdit *loginNameBox_;
    ui::DbEdit *ssNumberBox_;
    PasswordBox *passwordBox_;
    ui::DbLookupCombo *gradeList_;
    QPushButton *finishButton_;
    QPushButton *cancelButton_;
};

} // namespace vordana::people
