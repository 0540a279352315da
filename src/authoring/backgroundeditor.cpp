#include "backgroundeditor.h"

#include "backgroundfiles.h"
#include "fieldrules.h"
#include "lessonlooks.h"
#include "windowparts.h"

#include "data/currentlesson.h"
#include "data/fieldnames.h"
#include "data/programvalues.h"
#include "data/table.h"
#include "ui/dbcontrols.h"
#include "ui/dbnavigator.h"

#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vordana::authoring {

BackgroundEditor::BackgroundEditor(data::CurrentLesson &lesson, QWidget *parent)
    : QDialog(parent, Qt::Tool), lesson_(lesson)
{
    setObjectName(QStringLiteral("backgroundEditor"));
    setWindowTitle(QStringLiteral("Edit Background"));
    data::DataSource *source = lesson_.backgroundSource();
    navigator_ = navigator(this, "BackgroundNavigator", source);
    fileName_ = boundEdit(this, "FileNameEdit", source, field::Graphic_FName);
    description_ = boundEdit(this, "DescriptionEdit", source, field::Graphic_Name);
    preview_ = new BackgroundPreview(this);
    preview_->setObjectName(QStringLiteral("BackgroundPreview"));
    preview_->setSamplesVisible(false);
    close_ = button(this, "CloseBtn", QStringLiteral("&Close"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&File Name"), fileName_);
    form->addRow(QStringLiteral("&Description"), description_);
    buddyLabels(form);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(navigator_);
    layout->addLayout(form);
    layout->addWidget(preview_, 1);
    layout->addLayout(buttonRow({close_}));
    tabOrder({navigator_, fileName_, description_, close_});
    connect(fileName_, &QLineEdit::textChanged, this, &BackgroundEditor::wwDBEdit1Change);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    resize(fontMetrics().averageCharWidth() * 70, fontMetrics().lineSpacing() * 26);
    wwDBEdit1Change();
    data::Table *backgrounds = lesson_.backgrounds();
    fieldrules::refuseFaultyPosts(*backgrounds, this,
                                  [backgrounds] { return fieldrules::backgroundFault(*backgrounds); });
}

void BackgroundEditor::wwDBEdit1Change()
{
    preview_->showPicture(backgroundFile(programValues().rootDirectory, fileName_->text()));
}

void BackgroundEditor::done(int result)
{
    fileName_->commit();
    description_->commit();
    if (postPendingOrTakeBack(*lesson_.backgrounds(), result))
        QDialog::done(result);
}

} // namespace vordana::authoring
