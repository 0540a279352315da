#pragma once

#include "reportpen.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

#include <memory>

class QAction;

namespace vordana::results {

// The print preview of printed pages (a report, a worksheet): pages as they
// print on US Letter, the printer dialog, and "Save as PDF" proposing the
// given file name.
class ReportPreview : public QPrintPreviewDialog {
    Q_OBJECT
public:
    ReportPreview(PaintPages paint, QString pdfName, QWidget *parent = nullptr);

    QAction *savePdfAction() const { return savePdf_; }
    // Asks for a file and writes the pages there as PDF.
    void saveAsPdf();

private:
    std::unique_ptr<QPrinter> printer_; // made before the dialog, which shows it
    PaintPages paint_;
    QString pdfName_;
    QAction *savePdf_;
};

} // namespace vordana::results
