/*
 * A base dialog for account editors. The constructor creates the record navigator, the
 * caption-and-box rows and Close, all working on one data source and table. A subclass adds its
 * own rows, using addPasswordRow for the password, and then calls layOut once to place everything
 * and chain the tab order. Every way of leaving the window ends in postAndClose, which accepts
 * only after the table has posted.
 */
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
      navigator_(ui::navigator(this, "navigator", source)),
      rows_(*this, source),
      closeButton_(ui::button(this, "closeButton", QStringLiteral("&Close"))),
      table_(table)
{
    setWindowTitle(title);
    connect(closeButton_, &QPushButton::clicked, this, &AccountEditor::postAndClose);
}

void AccountEditor::addPasswordRow()
{
    passwordBox_ = new PasswordBox(this);
    passwordBox_->setObjectName(QStringLiteral("passwordBox"));
    passwordBox_->bind(rows_.source());
    removePasswordButton_ = ui::button(this, "removePasswordButton", QStringLiteral("&Remove Password"));
    // The button starts in step with the stored password, and the connection below keeps it in
    // step afterwards.
    removePasswordButton_->setEnabled(passwordBox_->accountHasPassword());
    connect(passwordBox_, &PasswordBox::accountHasPasswordChanged, removePasswordButton_, &QPushButton::setEnabled);
    connect(removePasswordButton_, &QPushButton::clicked, passwordBox_, &PasswordBox::removePassword);
    rows_.add(QStringLiteral("Password"), passwordBox_, removePasswordButton_);
}

void AccountEditor::layOut(const QList<QWidget *> &fields, QPushButton *left)
{
    auto *buttons = new QHBoxLayout;
    // Without a left button, the stretch pushes Close alone to the right edge.
    if (left)
        buttons->addWidget(left);
    buttons->addStretch(1);
    buttons->addWidget(closeButton_);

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
    // One chain of seven navigator buttons, then the given fields, then Close; with three fields,
    // Close is the eleventh stop.
    ui::tabOrder(order + fields + QList<QWidget *>{closeButton_});
}

void AccountEditor::postAndClose()
{
    try {
        // A closed table has nothing to post, so the dialog just closes.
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
    postAndClose();
}

} // namespace vordana::people
