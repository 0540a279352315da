/*
 * Lets the user choose the order of a lesson's worksheet and then previews it. The dialog keeps
 * the worksheet it was given unchanged, and worksheet() derives a shuffled copy from the seed only
 * when the pages are built. The Shuffle check enables the seed box, and the same seed passed to
 * shuffledWorksheet gives the same order. preview() runs a modal ReportPreview on the pages, named
 * with pdfName(), and then accepts the dialog. printWorksheet reads the lesson's words, runs the
 * dialog and reports an Error as a message.
 */
#include "worksheetdialog.h"

#include "base/error.h"
#include "base/messages.h"
#include "data/programvalues.h"
#include "results/reportpreview.h"
#include "results/savefile.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vordana::session {

WorksheetDialog::WorksheetDialog(results::Worksheet sheet, QWidget *parent)
    : QDialog(parent), sheet_(std::move(sheet))
{
    setObjectName(QStringLiteral("worksheetDialog"));
    setWindowTitle(QStringLiteral("Print Worksheet"));

    auto *lesson = new QLabel(QStringLiteral("Worksheet and answer key for the lesson \"%1\" (%2 words).")
                                  .arg(sheet_.lessonTitle)
                                  .arg(sheet_.words.size()),
                              this);
    lesson->setWordWrap(true);
    shuffleCheck_ = new QCheckBox(QStringLiteral("&Shuffle the words"), this);
    shuffleCheck_->setObjectName(QStringLiteral("shuffleCheck"));
    seedBox_ = new QSpinBox(this);
    seedBox_->setObjectName(QStringLiteral("seedBox"));
    // The range matches bounded(1, 1000000) below, whose upper end is exclusive, so every drawn
    // seed can be shown in the box and typed back later.
    seedBox_->setRange(1, 999999);
    seedBox_->setValue(int(QRandomGenerator::global()->bounded(1, 1000000)));
    seedBox_->setToolTip(QStringLiteral("The seed is printed on the sheet and the key; the same seed gives the same "
                                        "order again."));
    // Disabled until Shuffle is checked, because the seed only matters for a shuffled sheet; the
    // toggled connection keeps the two in step.
    seedBox_->setEnabled(false);
    connect(shuffleCheck_, &QCheckBox::toggled, seedBox_, &QSpinBox::setEnabled);

    previewButton_ = new QPushButton(QStringLiteral("&Preview..."), this);
    previewButton_->setObjectName(QStringLiteral("previewButton"));
    previewButton_->setDefault(true);
    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(previewButton_, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancelButton_, QDialogButtonBox::RejectRole);
    // The AcceptRole only places the button in the box, whose accepted signal is not connected;
    // the click goes to preview(), which accepts afterwards.
    connect(previewButton_, &QPushButton::clicked, this, &WorksheetDialog::preview);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

    auto *form = new QFormLayout;
    form->addRow(shuffleCheck_);
    auto *seedLabel = new QLabel(QStringLiteral("S&eed"), this);
    seedLabel->setBuddy(seedBox_);
    form->addRow(seedLabel, seedBox_);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lesson);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setTabOrder(shuffleCheck_, seedBox_);
    setTabOrder(seedBox_, previewButton_);
    setTabOrder(previewButton_, cancelButton_);
}

results::Worksheet WorksheetDialog::worksheet() const
{
    // Without Shuffle the stored sheet keeps the lesson's order; with Shuffle the box's value, at
    // least 1, becomes the seed.
    return shuffleCheck_->isChecked() ? results::shuffledWorksheet(sheet_, quint32(seedBox_->value())) : sheet_;
}

QString WorksheetDialog::pdfName() const
{
    // Built from the lesson title alone, so the proposed file name does not depend on the shuffle
    // or the seed.
    return results::proposedFileName(sheet_.lessonTitle, QStringLiteral("worksheet"), QStringLiteral("pdf"));
}

// The preview prints or saves; the dialog closes after it.
void WorksheetDialog::preview()
{
    results::ReportPreview pages(results::worksheetPages(worksheet()), pdfName(), this);
    pages.setWindowTitle(QStringLiteral("Worksheet: ") + sheet_.lessonTitle);
    // exec blocks until the preview window closes, and accept() then closes this dialog whether or
    // not anything was printed or saved.
    pages.exec();
    accept();
}

void printWorksheet(const data::Table &course, const data::Table &lesson, QWidget *parent)
{
    try {
        // The dialog is built inside the try, so an Error from reading the worksheet becomes a
        // message and no dialog is shown.
        WorksheetDialog dialog(results::readWorksheet(programValues().rootDirectory, course, lesson), parent);
        dialog.exec();
    } catch (const Error &e) {
        Messages::error(e.text());
    }
}

} // namespace vordana::session
