#pragma once

#include "data/table.h"

#include <QAbstractTableModel>
#include <QPointer>

#include <functional>

namespace vordana::ui {

// The records of a table in the table's order (its index, master link and
// filter), as the one model every grid and list sits on. It reads the table
// without moving its cursor, reads it again on every data change of the
// table (telling its views only when the rows really changed), and writes
// an edit through the cursor: to that record, edit, set, post.
class TableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString title;
        // How the column shows the field's value; as stored when not set.
        std::function<QString(const QString &)> shown = {};
    };

    TableModel(data::Table *table, QList<Column> columns, QObject *parent = nullptr);

    data::Table *table() const { return table_; }
    const QList<Column> &columns() const { return columns_; }
    // Cells can be changed through views (grids that edit).
    void setEditable(bool on) { editable_ = on; }

    // Any field of a row as stored text, shown in a column or not.
    QString text(int row, const QString &field) const;
    // The first row whose field holds exactly value; -1 when none does.
    int rowOf(const QString &field, const QString &value) const;
    // Reads the table again now; views hear of it only when rows changed.
    void reload();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    void tableChanged(const QString &field);

    QPointer<data::Table> table_;
    QList<Column> columns_;
    QStringList fields_;        // every field of the table, in its order
    QList<int> columnFields_;   // each column's place in fields_
    QList<QStringList> rows_;
    bool editable_ = false;
};

} // namespace vordana::ui
