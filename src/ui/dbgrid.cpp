/*
 * Shows a table's records in a QTableView through a TableModel and keeps the selected row and the
 * table's cursor in step. setSource builds the model and connects the table's changes to
 * showCurrentRecord, which selects the current record's row while following_ is set.
 * currentChanged moves the cursor when the user picks another row, and does nothing while
 * following_ is set, so the two never chase each other. Edits go through commitData to the model's
 * setData, and a refusal is kept in refused_ until closeEditor reads it.
 */
#include "dbgrid.h"

#include "tablemodel.h"
#include "base/error.h"
#include "base/messages.h"

#include <QHeaderView>
#include <QMetaProperty>

namespace vordana::ui {

DbGrid::DbGrid(QWidget *parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
}

void DbGrid::setSource(data::DataSource *source, const QList<Column> &columns)
{
    source_ = source;
    columns_ = columns;
    QList<TableModel::Column> shown;
    for (const Column &c : columns)
        shown << TableModel::Column{c.field, c.title, c.shown};
    TableModel *old = model_;
    // The new model is set on the view before the old one is deleted, so the view never holds a
    // deleted model.
    model_ = new TableModel(source->dataSet(), shown, this);
    model_->setEditable(editTriggers() != QAbstractItemView::NoEditTriggers);
    setModel(model_);
    delete old;
    connect(source, &data::DataSource::dataChanged, this, [this](const QString &field) {
        // An empty field name marks a change of the whole record, such as a move; one field
        // changing leaves the selection alone.
        if (field.isEmpty())
            showCurrentRecord();
    });
    connect(source->dataSet(), &data::Table::stateChanged, this, &DbGrid::showCurrentRecord);
    connect(model_, &QAbstractItemModel::modelReset, this, &DbGrid::showCurrentRecord);
    fitColumns();
    showCurrentRecord();
}

void DbGrid::setEditable(bool on)
{
    setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed
                       : QAbstractItemView::NoEditTriggers);
    if (model_)
        model_->setEditable(on);
}

void DbGrid::fitColumns()
{
    const int charWidth = fontMetrics().averageCharWidth();
    const QFontMetrics header(horizontalHeader()->font());
    for (int i = 0; i < columns_.size(); ++i)
        setColumnWidth(i, qMax(columns_[i].widthChars * charWidth, header.horizontalAdvance(columns_[i].title) + 8) + 12);
}

// Selects the row of the table's current record; a record being inserted
// is not in the grid yet, so then no row is selected.
void DbGrid::showCurrentRecord()
{
    if (!model_ || !source_)
        return;
    const data::Table *table = source_->dataSet();
    // recNo counts from 1 and rows count from 0, so record 3 is row 2; a closed table, or one that
    // is inserting, gives -1.
    const int row = table->isOpen() && table->state() != data::Table::State::Insert ? table->recNo() - 1 : -1;
    following_ = true;
    if (row < 0 || row >= model_->rowCount()) {
        selectionModel()->clear();
    } else if (currentIndex().row() != row || !selectionModel()->isRowSelected(row, {})) {
        const int column = qMax(currentIndex().column(), 0);
        selectionModel()->setCurrentIndex(model_->index(row, column),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(currentIndex());
    }
    following_ = false;
}

void DbGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // This also returns when only the column changed, because the record stays the same.
    if (following_ || !current.isValid() || !source_ || current.row() == previous.row())
        return;
    data::Table *table = source_->dataSet();
    // Nothing is done when the table is already browsing that record.
    if (!table->isOpen() || (table->recNo() == current.row() + 1 && table->state() == data::Table::State::Browse))
        return;
    try {
        table->setRecNo(current.row() + 1);
    } catch (const Error &e) {
        // The record being edited could not be posted: the cursor stays on it.
        Messages::error(e.text());
        showCurrentRecord();
    }
}

// Writes the cell through the cursor; remembers a refusal so the editor
// stays open with what was typed.
void DbGrid::commitData(QWidget *editor)
{
    const QModelIndex at = currentIndex();
    const QMetaProperty property = editor->metaObject()->userProperty();
    // The user property is the value the editor holds, such as a line edit's text.
    refused_ = at.isValid() && !model_->setData(at, property.read(editor), Qt::EditRole);
}

void DbGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (refused_) {
        refused_ = false;
        // With NoHint the editor is left as it is; otherwise the focus goes back to it and the
        // move is not made.
        if (hint != QAbstractItemDelegate::NoHint)
            editor->setFocus();
        return;
    }
    // Tab in a cell moves on to the next control, not to the next cell.
    if (hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem) {
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
        return;
    }
    QTableView::closeEditor(editor, hint);
}

} // namespace vordana::ui
