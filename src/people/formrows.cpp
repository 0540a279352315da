/*
 * Lays out the people windows row by row in a three-column grid, and makes the data-bound boxes
 * placed in it, each parented to the owner widget.
 */
#include "formrows.h"

#include "ui/dbcontrols.h"
#include "ui/formparts.h"

#include <QGridLayout>
#include <QLabel>

namespace vordana::people {

FormRows::FormRows(QWidget &owner, data::DataSource *source)
    : owner_(owner), source_(source), grid_(new QGridLayout)
{
    // The box column takes all spare width and is never narrower than 34 average characters of the
    // owner's font.
    grid_->setColumnStretch(1, 1);
    grid_->setColumnMinimumWidth(1, owner.fontMetrics().averageCharWidth() * 34);
}

QLabel *FormRows::add(const QString &caption, QWidget *field, QWidget *beside)
{
    // Each call puts its row below the rows already in use.
    const int row = grid_->rowCount();
    QLabel *label = nullptr;
    if (!caption.isEmpty()) {
        label = new QLabel(caption, &owner_);
        label->setBuddy(field);
        grid_->addWidget(label, row, 0);
    }
    grid_->addWidget(field, row, 1);
    if (beside)
        grid_->addWidget(beside, row, 2);
    return label;
}

ui::DbEdit *FormRows::edit(const char *name, const QString &caption, const QString &field)
{
    ui::DbEdit *box = ui::boundEdit(&owner_, name, source_, field);
    add(caption, box);
    return box;
}

} // namespace vordana::people
