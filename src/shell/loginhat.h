#pragma once

#include <QLabel>

namespace vordana::shell {

// The small wizard's hat in a window's lower right corner: a help cursor,
// and a click on it starts the window's guided tour.
class TourHat : public QLabel {
    Q_OBJECT
public:
    explicit TourHat(QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace vordana::shell
