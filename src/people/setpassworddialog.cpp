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
    setObjectName(QStringLiteral("SetPasswordDialog"));
    setWindowTitle(QStringLiteral("Choose a Password"));

    auto *prompt = new QLabel(QStringLiteral("Teachers and administrators need a password. Please choose one for "
                                             "%1 and type it twice; it is asked at every login from now on.")
                                  .arg(loginName),
                              this);
    prompt->setObjectName(QStringLiteral("PromptLabel"));
    prompt->setWordWrap(true);

    const auto hiddenBox = [this](const char *name) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setEchoMode(QLineEdit::Password);
        return box;
    };
    password_ = hiddenBox("PasswordEdit");
    passwordAgain_ = hiddenBox("PasswordAgainEdit");
    auto *boxes = new QFormLayout;
    boxes->addRow(QStringLiteral("&Password"), password_);
    boxes->addRow(QStringLiteral("Password &again"), passwordAgain_);

    auto *ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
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
    password_->setFocus();
}

void SetPasswordDialog::accept()
{
    const QString refusal = newPasswordRefusal(password_->text(), passwordAgain_->text());
    if (!refusal.isEmpty()) {
        Messages::error(refusal);
        return;
    }
    chosen_ = password_->text();
    password_->clear();
    passwordAgain_->clear();
    QDialog::accept();
}

} // namespace vordana::people
