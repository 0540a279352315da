#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vordana::people {

// Asks a teacher or an administrator who has no password yet to choose one,
// typed twice into hidden boxes. OK closes the window only when the two
// agree and are not empty; Cancel (or Escape) gives up. Made for one use:
// the caller stores password(), as a hash, and lets the window go.
class SetPasswordDialog : public QDialog {
    Q_OBJECT
public:
    explicit SetPasswordDialog(const QString &loginName, QWidget *parent = nullptr);

    QString password() const { return chosen_; }

    void accept() override;

private:
    QLineEdit *passwordBox_;
    QLineEdit *passwordAgainBox_;
    QString chosen_;
};

} // namespace vordana::people
