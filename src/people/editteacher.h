#pragma once

#include "accounts.h"

#include <QDialog>

#include <functional>

class QPushButton;

namespace vordana::data {
class TDataModule1;
class Table;
}
namespace vordana::ui {
class DbEdit;
class DbLookupCombo;
class DbNavigator;
}

namespace vordana::people {

class PasswordBox;

// The teacher editor: browses and edits every teacher record of the shared
// teacher table. Leaving the First Name or Last Name box forms the login
// name again. A post is refused when another student or teacher has the
// login name; the account the user is logged in with and the last account
// that can manage the installation are not deleted.
class TForm33_EditTeacher : public QDialog {
    Q_OBJECT
public:
    // loggedIn tells who is logged in at the moment it is asked.
    TForm33_EditTeacher(data::TDataModule1 &dataModule, std::function<AccountKey()> loggedIn,
                        QWidget *parent = nullptr);

    ui::DbNavigator *navigator() const { return navigator_; }

public slots:
    // Posts the pending changes and closes; a refused post is shown and the
    // window stays open with what was typed.
    void closeClicked();
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void EditFirst_NameExit();
    void checkLoginName();
    data::Table *teachers() const;

    data::TDataModule1 &dataModule_;
    std::function<AccountKey()> loggedIn_;
    ui::DbNavigator *navigator_;
    ui::DbEdit *salutation_;
    ui::DbEdit *firstName_;
    ui::DbEdit *lastName_;
    ui::DbEdit *initial_;
    ui::DbEdit *ssNumber_;
    ui::DbLookupCombo *grade_;
    PasswordBox *password_;
    QPushButton *removePassword_;
    ui::DbEdit *loginName_;
    QPushButton *close_;
};

} // namespace vordana::people
