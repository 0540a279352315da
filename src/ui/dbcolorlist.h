#pragma once

#include "data/table.h"

#include <QColor>
#include <QComboBox>

namespace vordana::ui {

class FieldLink;

// A drop-down list of named colours, each with a swatch, bound to an integer
// field that holds a colour as 0x00BBGGRR (red in the lowest byte). A stored
// colour that has no name shows as "Custom"; an empty field shows no colour.
class DbColorList : public QComboBox {
    Q_OBJECT
public:
    explicit DbColorList(QWidget *parent = nullptr);
    void bind(data::DataSource *source, const QString &field);
    // The colour shown; invalid when none is.
    QColor color() const;

    static QColor fromStored(qint64 bgr);
    static qint64 toStored(const QColor &c);

private:
    void refresh();
    void showCustom(qint64 stored);
    int namedCount_ = 0;
    FieldLink *link_ = nullptr;
};

} // namespace vordana::ui
