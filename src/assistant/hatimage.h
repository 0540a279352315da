#pragma once

#include <QLabel>

namespace vordana::assistant {

// The small picture of the assistant's hat in a window's lower right
// corner; a click starts the window's guided tour. Tab reaches it too (a
// click does not take the focus from where the user types): it then shows a
// frame, and Space or Enter starts the tour.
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
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

} // namespace vordana::assistant
