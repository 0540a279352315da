#pragma once

#include <QLabel>

namespace vordana::session {

// A session window label that stays readable over any background picture:
// its text sits on a rounded backing chosen from the text colour, and
// nothing is drawn while it is empty. A text too wide for the label is
// drawn smaller so that it shows whole.
class PlateLabel : public QLabel {
public:
    PlateLabel(const QString &name, const QString &text, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace vordana::session
