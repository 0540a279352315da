#pragma once

#include <QWidget>

namespace vordana::shell {

// The main window's picture: a bright classroom sky with letter blocks,
// drawn to fill whatever size the window has.
class MainBackground : public QWidget {
    Q_OBJECT
public:
    explicit MainBackground(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace vordana::shell
