#pragma once

#include <QDialog>

namespace vordana::shell {

// Advice for screens that show 256 colours or fewer.
class ColourResolutionDialog : public QDialog {
    Q_OBJECT
public:
    explicit ColourResolutionDialog(QWidget *parent = nullptr);
    static QString adviceText();
};

} // namespace vordana::shell
