/*
 * Presents a data::Table as a Qt table model. reload copies every field of every record into
 * rows_, and columns find their fields by name through columnFields_. A change of the table's
 * state or of a whole record triggers reload, which signals only the changed rows when the shape
 * is the same and resets the model otherwise. setData writes a cell by moving the cursor, editing,
 * setting the value and posting.
 */
#include "tablemodel.h"

#include "base/error.h"
#include "base/messages.h"

namespace vordana::ui {

TableModel::TableModel(data::Table *table, QList<Column> columns, QObject *parent)
    : QAbstractTableModel(parent), table_(table), columns_(std::move(columns))
{
    connect(table, &data::Table::dataChanged, this, &TableModel::tableChanged);
    connect(table, &data::Table::stateChanged, this, &TableModel::reload);
    reload();
}

void TableModel::tableChanged(const QString &field)
{
    // A field set on the pending record shows once it is posted.
    if (field.isEmpty())
        reload();
}

void TableModel::reload()
{
    QStringList fields;
    QList<QStringList> rows;
    if (table_ && table_->isOpen()) {
        for (const data::FieldDef &f : table_->definition().fields)
            fields << f.name;
        rows = table_->readAll(fields);
    }
    // When nothing changed no signal is emitted, so views keep their selection and scrolling.
    if (fields == fields_ && rows == rows_)
        return;
    if (fields == fields_ && rows.size() == rows_.size()) {
        int first = 0, last = int(rows.size()) - 1;
        // Both loops stop on a differing row, because the fields and the count match but the rows
        // do not. Example: with five rows that differ only at row 2, first and last are both 2.
        while (rows[first] == rows_[first])
            ++first;
        while (rows[last] == rows_[last])
            --last;
        rows_ = std::move(rows);
        emit dataChanged(index(first, 0), index(last, columnCount() - 1));
        return;
    }
    beginResetModel();
    fields_ = std::move(fields);
    rows_ = std::move(rows);
    columnFields_.clear();
    for (const Column &c : columns_)
        columnFields_ << int(fields_.indexOf(c.field));
    endResetModel();
}

QString TableModel::text(int row, const QString &field) const
{
    const int at = int(fields_.indexOf(field));
    if (row < 0 || row >= rows_.size() || at < 0)
        return {};
    return rows_[row][at];
}

int TableModel::rowOf(const QString &field, const QString &value) const
{
    const int at = int(fields_.indexOf(field));
    if (at < 0)
        return -1;
    // The first matching row is returned; no match, or an unknown field, gives -1.
    for (int row = 0; row < rows_.size(); ++row)
        if (rows_[row][at] == value)
            return row;
    return -1;
}

int TableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int TableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant TableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size() || index.column() >= columns_.size())
        return {};
    const int at = columnFields_.value(index.column(), -1);
    const QString value = at < 0 ? QString() : rows_[index.row()][at];
    // The edit role returns the stored value and the display role the column's shown form, so an
    // editor starts from the stored text.
    if (role == Qt::EditRole)
        return value;
    if (role == Qt::DisplayRole) {
        const Column &c = columns_[index.column()];
        return c.shown ? c.shown(value) : value;
    }
    return {};
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= columns_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return columns_[section].title;
}

Qt::ItemFlags TableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (editable_ && index.isValid())
        f |= Qt::ItemIsEditable;
    return f;
}

bool TableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!editable_ || role != Qt::EditRole || !index.isValid() || !table_ || !table_->isOpen())
        return false;
    try {
        // Row r is record r + 1. The record is put into edit mode and posted at once, so each cell
        // edit is its own post.
        table_->setRecNo(index.row() + 1);
        table_->edit();
        table_->setValue(columns_[index.column()].field, value);
        table_->post();
    } catch (const Error &e) {
        // A failed edit or post is cancelled so the table is not left changing, and false tells
        // the grid that the edit was refused.
        if (table_->state() != data::Table::State::Browse)
            table_->cancel();
        Messages::error(e.text());
        return false;
    }
    return true;
}

} // namespace vordana::ui
