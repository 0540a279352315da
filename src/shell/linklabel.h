#pragma once

#include <QLabel>

namespace vordana::shell {

// An address shown as a link (blue, underlined, hand cursor) that also
// works from the keyboard: Tab reaches it and Enter or Space activates it.
// Activation is QLabel's linkActivated with the shown text.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    LinkLabel(const QString &address, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString address_;
};

} // namespace vordana::shell
