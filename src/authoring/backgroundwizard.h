#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace vordana::data {
class CurrentLesson;
}

namespace vordana::authoring {

// The New Graphic Wizard: copies a picture into background/ (never over a
// file that is there) and adds it to the background table.
class NewBackgroundWizard : public QDialog {
    Q_OBJECT
public:
    explicit NewBackgroundWizard(data::CurrentLesson &lesson, QWidget *parent = nullptr);

    void SpeedButton1Click();
    void BitBtn2Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    data::CurrentLesson &lesson_;
    QLineEdit *fileName_;
    QToolButton *folder_;
    QLineEdit *description_;
    QPushButton *finish_;
    QPushButton *cancel_;
};

} // namespace vordana::authoring
