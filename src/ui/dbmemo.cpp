/*
 * Binds a box of several lines to one field through a FieldLink. Typing calls commit, which writes
 * the text, and the link's changed signal calls refresh, which loads the field. updating_ stops
 * each of them from setting off the other.
 */
#include "dbmemo.h"

#include "dbcontrols.h"

#include <QScopedValueRollback>

namespace vordana::ui {

DbMemo::DbMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!updating_)
            commit();
    });
}

void DbMemo::bind(data::DataSource *source, const QString &field)
{
    link_ = new FieldLink(this, source, field);
    connect(link_, &FieldLink::changed, this, &DbMemo::refresh);
    refresh();
}

void DbMemo::commit()
{
    if (!link_ || !link_->active() || link_->text() == toPlainText())
        return;
    // Putting the record into edit mode announces it; the box keeps what
    // is typed meanwhile.
    const QScopedValueRollback<bool> writing(updating_, true);
    link_->write(toPlainText());
}

void DbMemo::refresh()
{
    const QString value = link_->active() ? link_->text() : QString();
    // While commit is writing, the field's echo is ignored, so the text being typed is not
    // overwritten.
    if (updating_ || value == toPlainText())
        return;
    updating_ = true;
    setPlainText(value);
    updating_ = false;
}

} // namespace vordana::ui
