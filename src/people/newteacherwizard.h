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
    void FormActivate();
    void MakeLoginName();
    data::Table *teachers() const;

    data::Accounts &accounts_;
    ui::DbEdit *firstName_;
    ui::DbEdit *initial_;
    ui::DbEdit *lastName_;
    ui::DbEdit *loginName_;
    ui::DbEdit *ssNumber_;
    PasswordBox *password_;
    ui::DbLookupCombo *grade_;
    QPushButton *finish_;
    QPushButton *cancel_;
};

} // namespace vordana::people
