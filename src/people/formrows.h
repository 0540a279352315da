#pragma once

#include <QString>

class QGridLayout;
class QLabel;
class QWidget;

namespace vordana::data {
class DataSource;
}
namespace vordana::ui {
class DbEdit;
}

namespace vordana::people {

// The caption-and-box grid of the people windows: the caption in the first
// column names the box in the second (the box is its buddy), and a control
// may stand beside the box in the third.
class FormRows {
public:
    // The boxes made here are bound to source and belong to owner.
    FormRows(QWidget &owner, data::DataSource *source);

    QGridLayout *layout() const { return grid_; }
    data::DataSource *source() const { return source_; }
    // Adds a row under the others; an empty caption leaves the first column
    // empty. Returns the caption (nullptr when there is none).
    QLabel *add(const QString &caption, QWidget *field, QWidget *beside = nullptr);
    // Adds a box for field of the source.
    ui::DbEdit *edit(const char *name, const QString &caption, const QString &field);

private:
    QWidget &owner_;
    data::DataSource *source_;
    QGridLayout *grid_;
};

} // namespace vordana::people
