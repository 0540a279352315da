#include "dbmemo.h"

#include "dbcontrols.h"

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
    if (link_ && link_->active() && link_->text() != toPlainText())
        link_->write(toPlainText());
}

void DbMemo::refresh()
{
    const QString value = link_->active() ? link_->text() : QString();
    if (value == toPlainText())
        return;
    updating_ = true;
    setPlainText(value);
    updating_ = false;
}

} // namespace vordana::ui
