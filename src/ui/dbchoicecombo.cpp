/*
 * Keeps a fixed-choice combo box and its bound field in step: field changes reselect the matching
 * item, and the user's choices write their text.
 */
#include "dbchoicecombo.h"

#include "dbcontrols.h"

namespace vordana::ui {

DbChoiceCombo::DbChoiceCombo(QWidget *parent) : QComboBox(parent)
{
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        // Writing only on a difference means that picking the shown item again leaves the record
        // out of edit mode.
        if (link_ && index >= 0 && link_->text() != itemText(index))
            link_->write(itemText(index));
    });
}

void DbChoiceCombo::setChoices(const QStringList &items)
{
    clear();
    addItems(items);
    if (link_)
        refresh();
}

void DbChoiceCombo::bind(data::DataSource *source, const QString &field)
{
    link_ = new FieldLink(this, source, field);
    connect(link_, &FieldLink::changed, this, &DbChoiceCombo::refresh);
    refresh();
}

void DbChoiceCombo::refresh()
{
    // A value that is not among the choices gives -1, which clears the selection.
    setCurrentIndex(findText(link_->text(), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

} // namespace vordana::ui
