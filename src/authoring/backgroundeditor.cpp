/*
 * Edits the background records through the lesson's background data source, with a preview that
 * follows the file-name box. Every text change in that box reloads the preview. Each post is
 * checked with backgroundFault and refused when faulty. Closing commits both edits and then posts
 * the pending change or takes it back.
 */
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
    backgroundNavigator_ = navigator(this, "backgroundNavigator", source);
    fileNameBox_ = boundEdit(this, "fileNameBox", source, field::Graphic_FName);
    descriptionBox_ = boundEdit(this, "descriptionBox", source, field::Graphic_Name);
    backgroundPreview_ = new BackgroundPreview(this);
    backgroundPreview_->setObjectName(QStringLiteral("backgroundPreview"));
    // Only the picture itself is previewed; the preview's samples stay hidden.
    backgroundPreview_->setSamplesVisible(false);
    closeButton_ = button(this, "closeButton", QStringLiteral("&Close"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&File Name"), fileNameBox_);
    form->addRow(QStringLiteral("&Description"), descriptionBox_);
    buddyLabels(form);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(backgroundNavigator_);
    layout->addLayout(form);
    layout->addWidget(backgroundPreview_, 1);
    layout->addLayout(buttonRow({closeButton_}));
    tabOrder({backgroundNavigator_, fileNameBox_, descriptionBox_, closeButton_});
    connect(fileNameBox_, &QLineEdit::textChanged, this, &BackgroundEditor::showNamedPicture);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);
    // The window is sized from font metrics, 70 average characters wide and 26 lines tall, so it
    // scales with the font.
    resize(fontMetrics().averageCharWidth() * 70, fontMetrics().lineSpacing() * 26);
    // This is called once by hand because textChanged fires only on later edits, while the box
    // already holds the current record's name.
    showNamedPicture();
    data::Table *backgrounds = lesson_.backgrounds();
    // The lambda captures the table pointer, so each post attempt runs backgroundFault on the
    // record being posted at that moment.
    fieldrules::refuseFaultyPosts(*backgrounds, this,
                                  [backgrounds] { return fieldrules::backgroundFault(*backgrounds); });
}

void BackgroundEditor::showNamedPicture()
{
    // backgroundFile gives an empty path for a blank name or one with a folder part, so such a
    // name reaches the preview as an empty file.
    backgroundPreview_->showPicture(backgroundFile(programValues().rootDirectory, fileNameBox_->text()));
}

void BackgroundEditor::done(int result)
{
    // Both edits commit first, so text typed but not yet written reaches the record before the
    // post; the dialog closes only when postPendingOrTakeBack returns true.
    fileNameBox_->commit();
    descriptionBox_->commit();
    if (postPendingOrTakeBack(*lesson_.backgrounds(), result))
        QDialog::done(result);
}

} // namespace vordana::authoring
