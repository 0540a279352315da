/*
 * Describes the two printed result reports as layouts of fixed bands and columns measured in
 * millimetres, and paints a layout with its rows onto pages through a ReportPen. Each row's texts
 * are matched to the layout's fields by position. paintReport puts the title once, the header at
 * the top of every page, and one detail band per row that grows as needed. reportPages wraps a
 * layout and its rows into a painting function, which saveReportPdf hands to savePdf.
 */
#include "reportlayout.h"

#include "data/fieldnames.h"

#include <QPagedPaintDevice>

namespace vordana::results {
namespace {

ReportBand band(double heightMm, const QFont &font, QList<ReportText> texts)
{
    return ReportBand{heightMm, font, std::move(texts)};
}

void paintBand(ReportPen &pen, const ReportBand &b, double topMm)
{
    // Each text's top is relative to the band, so one band can be painted at any height.
    for (const ReportText &t : b.texts)
        pen.text(t.leftMm, topMm + t.topMm, b.font, t.text);
}

} // namespace

QStringList ReportLayout::fieldNames() const
{
    QStringList names;
    // paintReport reads each row's texts in this order, so rows are built from these field names
    // in turn.
    for (const ReportField &f : fields)
        names << f.field;
    return names;
}

ReportLayout lessonsReport(const QString &loginName)
{
    ReportLayout r;
    const QFont title = reportFont(16, true);
    r.title = band(10.6, title, {{2.6, 2.6, QStringLiteral("Vordana Results For:")}, {66.1, 2.6, loginName}});
    const double upper = 2.6, lower = 6.6;
    r.header = band(14.2, reportFont(10, true, true),
                    {{2.6, upper, QStringLiteral("Course/Lesson Description")},
                     {77.1, upper, QStringLiteral("Date")},
                     {95.6, upper, QStringLiteral("Test")},
                     {95.6, lower, QStringLiteral("Mode")},
                     {106.2, upper, QStringLiteral("Test")},
                     {106.2, lower, QStringLiteral("Size")},
                     {116.7, upper, QStringLiteral("P+")},
                     {124.7, upper, QStringLiteral("T+")},
                     {132.6, upper, QStringLiteral("P Round")},
                     {148.5, upper, QStringLiteral("T Round")}});
    r.detailHeightMm = 11.6;
    r.detailTopMm = 2.6;
    r.detailFont = reportFont(10);
    // Only the description is given a wrap width, 71.1 mm; the other fields are given none here.
    r.fields = {{2.6, field::Description, 71.1},  {77.1, field::Last_Date},      {95.6, field::Test_Mode},
                {106.2, field::Test_Size},        {116.7, field::Last_Pract_Correct}, {124.4, field::Last_Test_Correct},
                {132.6, field::Pract_Rounds},     {148.5, field::Test_Rounds}};
    // The lessons report prints its title and header even with no rows; the words report below
    // prints nothing then.
    r.printWhenEmpty = true;
    return r;
}

ReportLayout wordsReport(const QString &loginName)
{
    ReportLayout r;
    r.title = band(10.6, reportFont(16, true), {{4.0, 4.0, QStringLiteral("Word Results For")}, {60.9, 4.0, loginName}});
    const double top = 4.0;
    r.header = band(10.6, reportFont(10, true, true),
                    {{4.0, top, QStringLiteral("Date")},
                     {25.1, top, QStringLiteral("Word")},
                     {50.3, top, QStringLiteral("Response")},
                     {71.4, top, QStringLiteral("P+")},
                     {82.0, top, QStringLiteral("P-")},
                     {92.6, top, QStringLiteral("T+")},
                     {103.2, top, QStringLiteral("T-")},
                     {113.4, top, QStringLiteral("Last P")},
                     {130.6, top, QStringLiteral("Last T")}});
    r.detailHeightMm = 5.3;
    r.detailTopMm = 0.6;
    r.detailFont = reportFont(10);
    // A long word or response wraps within its column and the row grows.
    r.fields = {{4.0, field::Last_Date},           {25.1, field::Word, 24.2},
                {50.3, field::Last_Response, 20.1}, {71.4, field::Pract_Num_Correct},
                {82.0, field::Pract_Num_Incorrect}, {92.6, field::Test_Num_Correct},
                {103.2, field::Test_Num_Incorrect}, {112.8, field::Last_Pract_Correct},
                {131.3, field::Last_Test_Correct}};
    r.printWhenEmpty = false;
    return r;
}

int paintReport(const ReportLayout &layout, const QList<QStringList> &rows, QPainter &painter,
                QPagedPaintDevice &device)
{
    // Zero pages means nothing was painted.
    if (rows.isEmpty() && !layout.printWhenEmpty)
        return 0;
    ReportPen pen(painter, device);
    const double bottomMm = areaHeightMm;
    // The height of one printed line in the detail font, used to stack wrapped lines within a row.
    const double lineMm = pen.lineHeightMm(layout.detailFont);

    paintBand(pen, layout.title, 0);
    double y = layout.title.heightMm;
    paintBand(pen, layout.header, y);
    y += layout.header.heightMm;
    int pages = 1;
    bool pageHasRows = false;
    for (const QStringList &row : rows) {
        QList<QStringList> cells;
        int lineCount = 1;
        for (int i = 0; i < layout.fields.size(); ++i) {
            const ReportField &f = layout.fields[i];
            const QString text = row.value(i);
            cells << (f.wrapWidthMm > 0 ? pen.lines(text, layout.detailFont, f.wrapWidthMm) : QStringList{text});
            lineCount = std::max(lineCount, int(cells.last().size()));
        }
        // The band grows when a wrapped text needs more lines than it holds.
        const double height = std::max(layout.detailHeightMm, layout.detailTopMm + lineCount * lineMm);
        // A row moves to a new page only when the current page already holds one. A row taller
        // than the space left on a fresh page is painted there rather than forcing an empty page
        // first.
        if (pageHasRows && y + height > bottomMm) {
            pen.newPage();
            ++pages;
            // Continuation pages repeat the header at the top but not the title.
            paintBand(pen, layout.header, 0);
            y = layout.header.heightMm;
        }
        for (int i = 0; i < layout.fields.size(); ++i)
            for (int l = 0; l < cells[i].size(); ++l)
                pen.text(layout.fields[i].leftMm, y + layout.detailTopMm + l * lineMm, layout.detailFont, cells[i][l]);
        y += height;
        pageHasRows = true;
    }
    return pages;
}

PaintPages reportPages(ReportLayout layout, QList<QStringList> rows)
{
    // The layout and rows are moved into the function, so it can run after the caller's copies are
    // gone and paints the same pages each time.
    return [layout = std::move(layout), rows = std::move(rows)](QPainter &painter, QPagedPaintDevice &device) {
        return paintReport(layout, rows, painter, device);
    };
}

void saveReportPdf(const ReportLayout &layout, const QList<QStringList> &rows, const QString &file)
{
    savePdf(reportPages(layout, rows), file);
}

} // namespace vordana::results
