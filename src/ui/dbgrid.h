#pragma once

#include "data/table.h"

#include <QPointer>
#include <QTableView>

#include <functional>

namespace vordana::ui {

class TableModel;

// A grid over the records of a table, showing some of its fields in columns
// with titles and widths in characters. The selected row is the table's
// current record both ways: choosing a row moves the cursor, moving the
// cursor selects the row. Read-only unless made editable; an edit is
// written through the cursor, and a refused post keeps the typed text in
// the cell. Tab moves on to the next control, as in a form.
class DbGrid : public QTableView {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString title;
        int widthChars;
        // How the column shows the field's value; as stored when not set.
        std::function<QString(const QString &)> shown = {};
    };

    explicit DbGrid(QWidget *parent = nullptr);
    void setSource(data::DataSource *source, const QList<Column> &columns);
    void setEditable(bool on);
    TableModel *tableModel() const { return model_; }

protected:
    void commitData(QWidget *editor) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void showCurrentRecord();
    void fitColumns();

    QPointer<data::DataSource> source_;
    QList<Column> columns_;
    TableModel *model_ = nullptr;
    bool following_ = false; // selecting the row of the table's current record
    bool refused_ = false;   // the last edit was not posted
};

} // namespace vordana::ui
