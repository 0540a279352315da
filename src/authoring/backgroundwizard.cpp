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
    fileName_ = new QLineEdit(this);
    fileName_->setObjectName(QStringLiteral("GraphicFileNameEdit"));
    folder_ = new QToolButton(this);
    folder_->setObjectName(QStringLiteral("FolderBtn"));
    folder_->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    folder_->setToolTip(QStringLiteral("Find the picture (Alt+Down)"));
    folder_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Down));
    folder_->setFocusPolicy(Qt::StrongFocus);
    description_ = new QLineEdit(this);
    description_->setObjectName(QStringLiteral("DescriptionEdit"));
    description_->setMaxLength(30);
    finish_ = button(this, "FinishBtn", QStringLiteral("&Finish"));
    cancel_ = button(this, "CancelBtn", QStringLiteral("&Cancel"));

    auto *file = new QHBoxLayout;
    file->addWidget(fileName_, 1);
    file->addWidget(folder_);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Graphic File &Name"), file);
    form->addRow(QStringLiteral("&Description of Graphic"), description_);
    static_cast<QLabel *>(form->itemAt(0, QFormLayout::LabelRole)->widget())->setBuddy(fileName_);
    buddyLabels(form);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading(this, QStringLiteral("New Graphic Wizard")));
    layout->addWidget(instructions(this, QStringLiteral("Find a picture (.bmp, .jpg or .png) with the folder button, "
                                                        "give it a description, then click Finish.")));
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(buttonRow({finish_, cancel_}));
    tabOrder({fileName_, folder_, description_, finish_, cancel_});

    connect(folder_, &QToolButton::clicked, this, &NewBackgroundWizard::SpeedButton1Click);
    connect(finish_, &QPushButton::clicked, this, &NewBackgroundWizard::BitBtn2Click);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(sizeHint().expandedTo(QSize(fontMetrics().averageCharWidth() * 70, 0)));
}

void NewBackgroundWizard::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        fileName_->clear();
        description_->clear();
        fileName_->setFocus();
    }
}

void NewBackgroundWizard::SpeedButton1Click()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Background Picture"), QString(),
                                                      QStringLiteral("Pictures (*.bmp *.jpg *.jpeg *.png)"));
    if (!path.isEmpty())
        fileName_->setText(path);
}

void NewBackgroundWizard::BitBtn2Click()
{
    if (addBackgroundPicture(*lesson_.backgrounds(), programValues().rootDirectory, fileName_->text(),
                             description_->text()))
        accept();
}

} // namespace vordana::authoring
