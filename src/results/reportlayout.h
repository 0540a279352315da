#pragma once

#include "reportpen.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

// The two printed reports as bands on a US Letter page, drawn as every
// printed page is (reportpen.h). The title band prints once at the top of the
// first page, the column header band at the top of every page, and the
// detail band once per record; a record always prints whole on one page.
namespace vordana::results {

struct ReportText {
    double leftMm;
    double topMm; // from the band's top
    QString text;
};

struct ReportBand {
    double heightMm = 0;
    QFont font;
    QList<ReportText> texts;
};

struct ReportField {
    double leftMm;
    QString field;
    // Words wrapped within this width; 0: the box grows with the text.
    double wrapWidthMm = 0;
};

struct ReportLayout {
    ReportBand title;
    ReportBand header;
    double detailHeightMm = 0;
    double detailTopMm = 0; // the fields' top, from the band's top
    QFont detailFont;
    QList<ReportField> fields;
    // Whether the title and headers print when there are no records.
    bool printWhenEmpty = false;

    // The fields of a record, in the order paintReport takes their texts.
    QStringList fieldNames() const;
};

// The student's lesson results; title and headers print even without rows.
ReportLayout lessonsReport(const QString &loginName);
// The student's word results; nothing prints without rows.
ReportLayout wordsReport(const QString &loginName);

// Paints the report on a device whose page is US Letter without margins
// (the painter is active on it); each row holds the texts of fieldNames().
// Returns the number of pages painted on.
int paintReport(const ReportLayout &layout, const QList<QStringList> &rows, QPainter &painter,
                QPagedPaintDevice &device);

// The report's pages, for the preview.
PaintPages reportPages(ReportLayout layout, QList<QStringList> rows);

// Writes the report as a PDF file; throws vordana::Error, saying what to
// do, when the file cannot be written.
void saveReportPdf(const ReportLayout &layout, const QList<QStringList> &rows, const QString &file);

} // namespace vordana::results
