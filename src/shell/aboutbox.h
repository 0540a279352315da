#pragma once

#include <QDialog>

class QLabel;

namespace vordana::shell {

// The About box: the version, the colour count and the memory of this
// computer over the About picture, and links to the vendor.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    TAboutBox(const QString &email, const QString &webAddress, QWidget *parent = nullptr);

    static QUrl mailUrl(const QString &email);

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void FormActivate();

    QPixmap picture_;
    QLabel *version_;
    QLabel *colours_;
    QLabel *memory_;
};

} // namespace vordana::shell
