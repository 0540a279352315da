/*
 * Builds a small dialog that collects a new password typed twice and keeps it until the caller
 * reads password(). OK runs the overridden accept, which asks newPasswordRefusal whether the two
 * entries may be stored. On a refusal the message is shown and the dialog stays open. Only an
 * accepted password is kept in chosen_ before the dialog closes.
 */
#include "setpassworddialog.h"

#include "passwords.h"

#include "base/messages.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vordana::people {

SetPasswordDialog::SetPasswordDialog(const QString &loginName, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("setPasswordDialog"));
    setWindowTitle(QStringLiteral("Choose a Password"));

    auto *prompt = new QLabel(QStringLiteral("Teachers and administrators need a password. Please choose one for "
                                             "%1 and type it twice; it is asked at every login from now on.")
                                  .arg(loginName),
                              this);
    prompt->setObjectName(QStringLiteral("prompt"));
    prompt->setWordWrap(true);

    // Both boxes hide what is typed and carry object names, so they can be found by name.
    const auto hiddenBox = [this](const char *name) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setEchoMode(QLineEdit::Password);
        return box;
    };
    passwordBox_ = hiddenBox("passwordBox");
    passwordAgainBox_ = hiddenBox("passwordAgainBox");
    auto *boxes = new QFormLayout;
    boxes->addRow(QStringLiteral("&Password"), passwordBox_);
    boxes->addRow(QStringLiteral("Password &again"), passwordAgainBox_);

    auto *ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    // OK is the default button, so Enter in either box tries to accept; Cancel never becomes the
    // default when it has focus.
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &SetPasswordDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &SetPasswordDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addLayout(boxes);
    layout->addLayout(buttons);
    setMinimumWidth(fontMetrics().averageCharWidth() * 48);
    passwordBox_->setFocus();
}

void SetPasswordDialog::accept()
{
    const QString refusal = newPasswordRefusal(passwordBox_->text(), passwordAgainBox_->text());
    if (!refusal.isEmpty()) {
        Messages::error(refusal);
        return;
    }
    chosen_ = passwordBox_->text();
    // The boxes are emptied once the password is copied, so the typed text is held only in
    // chosen_.
    passwordBox_->clear();
    passwordAgainBox_->clear();
    QDialog::accept();
}

} // namespace vordana::people
