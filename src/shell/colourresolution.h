#pragma once

#include <QDialog>

namespace vordana::shell {

// Advice for screens that show 256 colours or fewer.
class TForm10_ColorResolution : public QDialog {
    Q_OBJECT
public:
    explicit TForm10_ColorResolution(QWidget *parent = nullptr);
    static QString adviceText();
};

} // namespace vordana::shell
