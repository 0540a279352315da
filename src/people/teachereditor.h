#pragma once

#include "accounteditor.h"
#include "accounts.h"

#include <functional>

namespace vordana::data {
class Accounts;
class Table;
}
namespace vordana::ui {
class DbEdit;
class DbLookupCombo;
}

namespace vordana::people {

// The teacher editor: browses and edits every teacher record of the shared
// teacher table. Leaving the First Name or Last Name box forms the login
// name again. A post is refused when another student or teacher has the
// login name; the account the user is logged in with and the last account
// that can manage the installation are not deleted.
class TeacherEditor : public AccountEditor {
    Q_OBJECT
public:
    // loggedIn tells who is logged in at the moment it is asked.
    TeacherEditor(data::Accounts &accounts, std::function<AccountKey()> loggedIn,
                        QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void updateLoginName();
    void checkLoginName();
    data::Table *teachers() const;

    data::Accounts &accounts_;
    std::function<AccountKey()> loggedIn_;
    ui::DbEdit *salutationBox_;
    ui::DbEdit *firstNameBox_;
    ui::DbEdit *lastNameBox_;
    ui::DbEdit *initialBox_;
    ui::DbEdit *ssNumberBox_;
    ui::DbLookupCombo *gradeList_;
    ui::DbEdit *loginNameBox_;
};

} // namespace vordana::people
