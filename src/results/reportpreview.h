#pragma once

#include "reportlayout.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

#include <memory>

class QAction;

namespace vordana::results {

// The print preview of one report: pages as they print on US Letter, the
// printer dialog, and "Save as PDF" proposing the given file name.
class ReportPreview : public QPrintPreviewDialog {
    Q_OBJECT
public:
    ReportPreview(ReportLayout layout, QList<QStringList> rows, QString pdfName, QWidget *parent = nullptr);

    QAction *savePdfAction() const { return savePdf_; }
    // Asks for a file and writes the report there as PDF.
    void saveAsPdf();

private:
    std::unique_ptr<QPrinter> printer_; // made before the dialog, which shows it
    ReportLayout layout_;
    QList<QStringList> rows_;
    QString pdfName_;
    QAction *savePdf_;
};

} // namespace vordana::results
