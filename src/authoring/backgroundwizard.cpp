/*
 * Collects a picture path and a description, then hands both to addBackgroundPicture together with
 * the lesson's background table and the program's root directory. The dialog accepts only when
 * that call returns true, so a refusal leaves it open for correction. The path can be typed or
 * chosen in a file dialog. Each show the program asks for clears both boxes and puts focus on the
 * path.
 */
#include "backgroundwizard.h"

#include "backgroundfiles.h"
#include "windowparts.h"

#include "data/currentlesson.h"
#include "data/programvalues.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace vordana::authoring {

NewBackgroundWizard::NewBackgroundWizard(data::CurrentLesson &lesson, QWidget *parent)
    : QDialog(parent), lesson_(lesson)
{
    setObjectName(QStringLiteral("newBackgroundWizard"));
    setWindowTitle(QStringLiteral("New Graphic Wizard"));
    fileNameBox_ = new QLineEdit(this);
    fileNameBox_->setObjectName(QStringLiteral("fileNameBox"));
    findPictureButton_ = new QToolButton(this);
    findPictureButton_->setObjectName(QStringLiteral("findPictureButton"));
    // The button has no text, so the folder icon, the accessible name and the tool tip are all
    // that identify it.
    findPictureButton_->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    findPictureButton_->setAccessibleName(QStringLiteral("Find the picture"));
    findPictureButton_->setToolTip(QStringLiteral("Find the picture (Alt+Down)"));
    // Alt+Down triggers the button from the keyboard and opens the file dialog.
    findPictureButton_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Down));
    // StrongFocus lets the button take focus both by Tab and by click, so it has a place in the
    // tab order set below.
    findPictureButton_->setFocusPolicy(Qt::StrongFocus);
    descriptionBox_ = new QLineEdit(this);
    descriptionBox_->setObjectName(QStringLiteral("descriptionBox"));
    // The limit applies to typing only; the description rule is still checked in
    // addBackgroundPicture at Finish.
    descriptionBox_->setMaxLength(30);
    finishButton_ = button(this, "finishButton", QStringLiteral("&Finish"));
    cancelButton_ = button(this, "cancelButton", QStringLiteral("&Cancel"));

    auto *file = new QHBoxLayout;
    file->addWidget(fileNameBox_, 1);
    file->addWidget(findPictureButton_);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Graphic File &Name"), file);
    form->addRow(QStringLiteral("&Description of Graphic"), descriptionBox_);
    // The file row's field is a layout rather than a widget, so its label gets the line edit as
    // buddy here; its mnemonic then moves focus to the path box.
    static_cast<QLabel *>(form->itemAt(0, QFormLayout::LabelRole)->widget())->setBuddy(fileNameBox_);
    buddyLabels(form);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading(this, QStringLiteral("New Graphic Wizard")));
    layout->addWidget(instructions(this, QStringLiteral("Find a picture (.bmp, .jpg or .png) with the folder button, "
                                                        "give it a description, then click Finish.")));
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(buttonRow({finishButton_, cancelButton_}));
    tabOrder({fileNameBox_, findPictureButton_, descriptionBox_, finishButton_, cancelButton_});

    connect(findPictureButton_, &QToolButton::clicked, this, &NewBackgroundWizard::choosePicture);
    connect(finishButton_, &QPushButton::clicked, this, &NewBackgroundWizard::finish);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    // The size is fixed at the size hint, widened to at least 70 average characters.
    setFixedSize(sizeHint().expandedTo(QSize(fontMetrics().averageCharWidth() * 70, 0)));
}

void NewBackgroundWizard::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only shows the program asks for clear the boxes. A spontaneous show, such as the window
    // system restoring the window, keeps what was typed.
    if (!event->spontaneous()) {
        fileNameBox_->clear();
        descriptionBox_->clear();
        fileNameBox_->setFocus();
    }
}

void NewBackgroundWizard::choosePicture()
{
    // A cancelled dialog returns an empty path, which leaves the box as it was.
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Background Picture"), QString(),
                                                      QStringLiteral("Pictures (*.bmp *.jpg *.jpeg *.png)"));
    if (!path.isEmpty())
        fileNameBox_->setText(path);
}

void NewBackgroundWizard::finish()
{
    // The typed text goes through unchanged; addBackgroundPicture strips the folder part and
    // reports any refusal itself.
    if (addBackgroundPicture(*lesson_.backgrounds(), programValues().rootDirectory, fileNameBox_->text(),
                             descriptionBox_->text()))
        accept();
}

} // namespace vordana::authoring
