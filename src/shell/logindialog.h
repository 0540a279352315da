#pragma once

#include "roles.h"

#include "people/accounts.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vordana::data {
class Accounts;
class CurrentStudent;
class Table;
}
namespace vordana::ui {
class DbLookupCombo;
}

namespace vordana::assistant {
class HatImage;
class SpeakingCharacter;
}

namespace vordana::shell {

// The login window. A login picks one account from the student or the
// login teacher table of the accounts and makes it that table's current
// record; with the chosen login type that record is who is logged in.
class LoginDialog : public QDialog {
    Q_OBJECT
public:
    LoginDialog(data::Accounts &accounts, data::CurrentStudent &student, assistant::SpeakingCharacter &speakingCharacter, QWidget *parent = nullptr);

    // The chosen login type; it stays until the next login changes it.
    LoginType loginType() const;
    // The account logged in: the current record of the lookup table of the
    // login type.
    people::AccountKey account() const;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    // Centred on its screen, with both name lists filled.
    void prepareForLogin();
    void showListOfLoginType();
    // The password row shows when the chosen account has a password.
    void showPasswordRowFor(data::Table *account);
    // Checks the chosen name and password and accepts a right login.
    void logIn();
    // A teacher or an administrator without a password chooses one; it is
    // stored on the account. False when cancelled or not stored.
    bool choosePassword(data::Table &account);
    void startTour();

    ui::DbLookupCombo *chosenList() const;
    data::Table *chosenTable() const;

    data::Accounts &accounts_;

    data::CurrentStudent &student_;
    assistant::SpeakingCharacter &speakingCharacter_;
    QLabel *nameLabel_;
    ui::DbLookupCombo *studentList_;
    ui::DbLookupCombo *teacherList_;
    QLabel *passwordLabel_;
    QLineEdit *passwordBox_;
    QGroupBox *loginTypeBox_;
    QButtonGroup *loginTypes_;
    QPushButton *okButton_;
    QPushButton *cancelButton_;
    assistant::HatImage *hat_;
};

} // namespace vordana::shell
