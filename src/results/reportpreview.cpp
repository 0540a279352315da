/*
 * Shows the pages of a paint function in the print preview on a full-page Letter printer, and adds
 * a Save as PDF action that writes the same pages through savePdf. Both the preview and the PDF
 * call the one stored paint function.
 */
#include "reportpreview.h"

#include "savefile.h"
#include "base/error.h"
#include "base/messages.h"

#include <QAction>
#include <QPainter>
#include <QToolBar>

namespace vordana::results {
namespace {

// US Letter; the report places everything from the paper's edges itself.
QPrinter *letterPrinter()
{
    // High resolution gives the printer a fine logical DPI, and ReportPen derives its millimetre
    // scale from it.
    auto *printer = new QPrinter(QPrinter::HighResolution);
    printer->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
    // Full page puts the origin at the paper's corner, so ReportPen's own margin is the only one
    // applied.
    printer->setFullPage(true);
    return printer;
}

} // namespace

ReportPreview::ReportPreview(PaintPages paint, QString pdfName, QWidget *parent)
    : QPrintPreviewDialog(letterPrinter(), parent), printer_(printer()), paint_(std::move(paint)),
      pdfName_(std::move(pdfName))
{
    // The dialog emits this each time it needs the pages; the painter ends when the lambda
    // returns.
    connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *printer) {
        QPainter painter(printer);
        paint_(painter, *printer);
    });
    savePdf_ = new QAction(QStringLiteral("Save as &PDF..."), this);
    savePdf_->setObjectName(QStringLiteral("savePdfButton"));
    savePdf_->setToolTip(QStringLiteral("Save the pages as a PDF file"));
    connect(savePdf_, &QAction::triggered, this, &ReportPreview::saveAsPdf);
    // The action joins the dialog's toolbar when one is found; adding it to the dialog as well
    // keeps Ctrl+S working either way.
    if (auto *bar = findChild<QToolBar *>()) {
        bar->addSeparator();
        bar->addAction(savePdf_);
    }
    addAction(savePdf_);
    savePdf_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
}

void ReportPreview::saveAsPdf()
{
    const QString file = askSaveFile(this, QStringLiteral("Save as PDF"), pdfName_, QStringLiteral("PDF files (*.pdf)"));
    // An empty name means the person cancelled.
    if (file.isEmpty())
        return;
    try {
        savePdf(paint_, file);
    } catch (const Error &e) {
        Messages::error(e.text());
    }
}

} // namespace vordana::results
