#pragma once

#include <QDialog>
#include <QPixmap>

class QLabel;

namespace vordana::shell {

// The About box: the About picture, and beside it the version, the colour
// count and the memory of this computer and links to the vendor. The box
// grows with its texts, so a long address fits; the links take the
// keyboard focus and open with Enter or Space.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    AboutBox(const QPixmap &picture, const QString &email, const QString &webAddress, QWidget *parent = nullptr);

    static QUrl mailUrl(const QString &email);

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Over the main window's corner, with this computer's facts.
    void showFacts();

    QLabel *versionLabel_;
    QLabel *coloursLabel_;
    QLabel *memoryLabel_;
};

} // namespace vordana::shell
