#pragma once

#include "data/table.h"

#include <QPlainTextEdit>

namespace vordana::ui {

class FieldLink;

// A box of several lines bound to a (memo) field of the table's current
// record, written as it is typed. Tab moves on to the next control; it
// does not type a tab.
class DbMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit DbMemo(QWidget *parent = nullptr);
    void bind(data::DataSource *source, const QString &field);
    // Writes the text now (it is also written as it is typed).
    void commit();

private:
    void refresh();
    FieldLink *link_ = nullptr;
    bool updating_ = false; // the box and the field are being made equal
};

} // namespace vordana::ui
