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

    void choosePicture();
    void finish();

protected:
    void showEvent(QShowEvent *event) override;

private:
    data::CurrentLesson &lesson_;
    QLineEdit *fileNameBox_;
    QToolButton *findPictureButton_;
    QLineEdit *descriptionBox_;
    QPushButton *finishButton_;
    QPushButton *cancelButton_;
};

} // namespace vordana::authoring
