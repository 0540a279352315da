#include "accounteditor.h"

#include "passwordbox.h"

#include "base/error.h"
#include "base/messages.h"
#include "data/table.h"
#include "ui/dbnavigator.h"
#include "ui/formparts.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vordana::people {

AccountEditor::AccountEditor(const QString &title, data::Table &table, data::DataSource *source, QWidget *parent)
    : QDialog(parent, Qt::Tool),
      navigator_(ui::navigator(this, "Navigator", source)),
      rows_(*this, source),
      close_(ui::button(this, "CloseBtn", QStringLiteral("&Close"))),
      table_(table)
{
    setWindowTitle(title);
    connect(close_, &QPushButton::clicked, this, &AccountEditor::closeClicked);
}

void AccountEditor::addPasswordRow()
{
    password_ = new PasswordBox(this);
    password_->setObjectName(QStringLiteral("PasswordEdit"));
    password_->bind(rows_.source());
    removePassword_ = ui::button(this, "RemovePasswordBtn", QStringLiteral("&Remove Password"));
    removePassword_->setEnabled(password_->accountHasPassword());
    connect(password_, &PasswordBox::accountHasPasswordChanged, removePassword_, &QPushButton::setEnabled);
    connect(removePassword_, &QPushButton::clicked, password_, &PasswordBox::removePassword);
    rows_.add(QStringLiteral("Password"), password_, removePassword_);
}

void AccountEditor::layOut(const QList<QWidget *> &fields, QPushButton *left)
{
    auto *buttons = new QHBoxLayout;
    if (left)
        buttons->addWidget(left);
    buttons->addStretch(1);
    buttons->addWidget(close_);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(navigator_, 0, Qt::AlignLeft);
    layout->addSpacing(6);
    layout->addLayout(rows_.layout());
    layout->addStretch(1);
    layout->addLayout(buttons);

    using Button = ui::DbNavigator::Button;
    QList<QWidget *> order;
    for (Button b : {Button::First, Button::Prior, Button::Next, Button::Last, Button::Insert, Button::Delete,
                     Button::Post})
        order << navigator_->button(b);
    ui::tabOrder(order + fields + QList<QWidget *>{close_});
}

void AccountEditor::closeClicked()
{
    try {
        if (table_.isOpen())
            table_.post();
    } catch (const Error &e) {
        Messages::error(e.text());
        return;
    }
    QDialog::accept();
}

void AccountEditor::reject()
{
    closeClicked();
}

} // namespace vordana::people
