#pragma once

#include "data/table.h"

#include <QComboBox>

namespace vordana::ui {

class FieldLink;

// A drop-down list of fixed choices bound to a field: it shows the field's
// value when that is one of the choices (else no choice), and writes the
// chosen text into the field. No typing of other values.
class DbChoiceCombo : public QComboBox {
    Q_OBJECT
public:
    explicit DbChoiceCombo(QWidget *parent = nullptr);
    void setChoices(const QStringList &items);
    void bind(data::DataSource *source, const QString &field);

private:
    void refresh();
    FieldLink *link_ = nullptr;
};

} // namespace vordana::ui
