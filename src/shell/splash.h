#pragma once

#include <QLabel>

namespace vordana::shell {

// The borderless product picture shown while the program starts; a click
// closes it.
class SplashWindow : public QLabel {
    Q_OBJECT
public:
    explicit SplashWindow(const QString &picturePath);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

} // namespace vordana::shell
