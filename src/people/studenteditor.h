#pragma once

#include "accounteditor.h"
#include "accounts.h"

#include <functional>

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

namespace vordana::people {

class DisplayChoice;

// The student editor: browses and edits every student record of the shared
// student table, in login-name order. A post is refused when another
// student or teacher has the login name; the account the user is logged in
// with and the last account that can manage the installation are not
// deleted, and the last one keeps its Administrator mark. Deleting asks
// first and asks whether the student's results go too. A student inserted
// here gets the name of a result table when first posted. "Import Students..."
// adds a class from a roster file after showing what it will do. The
// student's text size and contrast for practice are chosen here too.
class StudentEditor : public AccountEditor {
    Q_OBJECT
public:
    // loggedIn tells who is logged in at the moment it is asked.
    StudentEditor(data::Accounts &accounts, std::function<AccountKey()> loggedIn,
                        QWidget *parent = nullptr);

public slots:
    // Asks for a roster file and imports it.
    void importStudents();
    // Reads the roster, shows the preview and, when confirmed, adds the
    // students in one go.
    void importRoster(const QString &fileName);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void prepareForEditing();
    void deleteStudent();
    void keepLastAdministrator(bool on);
    void checkLoginName();
    void nameResultTable();
    data::Table *students() const;

    data::Accounts &accounts_;
    std::function<AccountKey()> loggedIn_;
    ui::DbEdit *loginNameBox_;
    ui::DbEdit *lastNameBox_;
    ui::DbEdit *firstNameBox_;
    ui::DbEdit *initialBox_;
    ui::DbEdit *ssNumberBox_;
    ui::DbDateEdit *birthDateBox_;
    ui::DbLookupCombo *gradeList_;
    ui::DbLookupCombo *teacherList_;
    ui::DbCheckBox *administratorCheck_;
    DisplayChoice *display_;
    QPushButton *importStudentsButton_;
};

} // namespace vordana::people
