#pragma once

#include <QLabel>

namespace vordana::assistant {

// The small picture of the assistant's hat in a window's lower right
// corner; a click starts the window's guided tour.
class HatImage : public QLabel {
    Q_OBJECT
public:
    explicit HatImage(QWidget *parent = nullptr);
    // Keeps the picture in the parent's lower right corner.
    void placeInCorner();

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

} // namespace vordana::assistant
