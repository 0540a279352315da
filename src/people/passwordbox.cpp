/*
 * Keeps a typed password out of the record until the table posts: typing switches a browsing
 * record to edit mode, a hook that runs before each post stores the text's hash and empties the
 * box, and a change to the whole record clears it. The grey placeholder and
 * accountHasPasswordChanged follow record and state changes. Until bind is called no table is
 * reached and every action does nothing.
 */
#include "passwordbox.h"

#include "passwords.h"

#include "base/messages.h"
#include "data/fieldnames.h"
#include "data/table.h"

namespace vordana::people {

PasswordBox::PasswordBox(QWidget *parent) : QLineEdit(parent)
{
    setEchoMode(QLineEdit::Password);
    setToolTip(QStringLiteral("Type a new password here; it is kept when the record is posted."));
    connect(this, &QLineEdit::textEdited, this, [this] {
        data::Table *t = table();
        // A record that is already being inserted or edited keeps its state.
        if (t && t->state() == data::Table::State::Browse)
            t->edit();
    });
}

void PasswordBox::bind(data::DataSource *source)
{
    source_ = source;
    connect(source, &data::DataSource::dataChanged, this, [this](const QString &field) {
        // An empty field name means the whole record changed, not one field.
        if (field.isEmpty())
            clear(); // another record, or the same one read anew
        showStatus();
    });
    data::Table *t = source->dataSet();
    connect(t, &data::Table::stateChanged, this, &PasswordBox::showStatus);
    t->beforePost(this, [this] { storeTyped(); });
    showStatus();
}

data::Table *PasswordBox::table() const
{
    return source_ ? source_->dataSet() : nullptr;
}

bool PasswordBox::accountHasPassword() const
{
    const data::Table *t = table();
    return t && hasPassword(*t);
}

void PasswordBox::showStatus()
{
    const bool has = accountHasPassword();
    setPlaceholderText(has ? QStringLiteral("(password set)") : QStringLiteral("(no password)"));
    emit accountHasPasswordChanged(has);
}

void PasswordBox::storeTyped()
{
    data::Table *t = table();
    // An empty box leaves the stored password as it is.
    if (!t || text().isEmpty())
        return;
    setPassword(*t, text());
    clear();
}

void PasswordBox::removePassword()
{
    data::Table *t = table();
    if (!t || !t->isOpen())
        return;
    const QString login = t->asString(field::Login_Name);
    if (!Messages::askYesNo(Messages::Icon::Confirmation,
                            QStringLiteral("Remove the password of '%1'? The account can then be used without a "
                                           "password.")
                                .arg(login)))
        return;
    // Cleared first, so the pre-post hook cannot store the typed text again and undo the removal.
    clear();
    people::removePassword(*t);
}

} // namespace vordana::people
