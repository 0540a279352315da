/*
 * Converts millimetres of the printable area into device units and draws texts, rules and pictures
 * through one painter, so printed pages can be laid out in millimetres on any paged device.
 * ReportPen holds the painter and the device by reference and keeps separate horizontal and
 * vertical scales taken from the device's logical resolution. x and y add the margin before
 * scaling, so 0 mm is the printable area's edge, not the paper's. savePdf sets up a Letter PDF
 * writer without margins and hands its painter and writer to the same paint function the preview
 * uses.
 */
#include "reportpen.h"

#include "base/error.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

namespace vordana::results {

QFont reportFont(double points, bool bold, bool italic)
{
    QFont f;
    f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// One millimetre is 25.4th of an inch: at 1200 dpi that is 1200 / 25.4 ≈ 47.24 device units. The
// two axes get their own factor because a device may report different X and Y resolutions.
ReportPen::ReportPen(QPainter &painter, QPagedPaintDevice &device)
    : painter_(painter), device_(device), unitsPerMm_(device.logicalDpiX() / 25.4),
      unitsPerMmY_(device.logicalDpiY() / 25.4)
{
}

double ReportPen::x(double mm) const
{
    return (marginMm + mm) * unitsPerMm_;
}

double ReportPen::y(double mm) const
{
    return (marginMm + mm) * unitsPerMmY_;
}

void ReportPen::text(double leftMm, double topMm, const QFont &font, const QString &text)
{
    painter_.setFont(font);
    // drawText puts the baseline at the given point, so adding the font's ascent makes topMm the
    // top of the text rather than its baseline.
    painter_.drawText(QPointF(x(leftMm), y(topMm) + QFontMetricsF(font, &device_).ascent()), text);
}

void ReportPen::textRightAligned(double rightMm, double topMm, const QFont &font, const QString &text)
{
    // Example: a text 30 mm wide ending at 100 mm starts at 70 mm.
    this->text(rightMm - textWidthMm(text, font), topMm, font, text);
}

QStringList ReportPen::lines(const QString &text, const QFont &font, double widthMm) const
{
    // Measuring against the device gives the same widths the text will later take when painted on
    // it.
    QTextLayout layout(text, font, &device_);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList out;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Each line gets its width before the next is created, so every line breaks within
        // widthMm; the trimmed text drops the spaces left at a break.
        line.setLineWidth(widthMm * unitsPerMm_);
        out << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return out;
}

double ReportPen::lineHeightMm(const QFont &font) const
{
    // Line spacing comes in device units; dividing by the vertical scale turns it back into
    // millimetres for stacking lines.
    return QFontMetricsF(font, &device_).lineSpacing() / unitsPerMmY_;
}

double ReportPen::textWidthMm(const QString &text, const QFont &font) const
{
    return QFontMetricsF(font, &device_).horizontalAdvance(text) / unitsPerMm_;
}

void ReportPen::line(double leftMm, double rightMm, double atMm, double widthMm)
{
    painter_.save();
    // The pen width is scaled like a vertical distance because the line is horizontal and its
    // thickness runs down the page.
    painter_.setPen(QPen(Qt::black, widthMm * unitsPerMmY_));
    painter_.drawLine(QPointF(x(leftMm), y(atMm)), QPointF(x(rightMm), y(atMm)));
    // save and restore keep this pen from reaching later texts.
    painter_.restore();
}

void ReportPen::picture(double leftMm, double topMm, double widthMm, double heightMm, const QImage &image)
{
    if (image.isNull())
        return;
    const QSizeF box(widthMm * unitsPerMm_, heightMm * unitsPerMmY_);
    const QSizeF size = QSizeF(image.size()).scaled(box, Qt::KeepAspectRatio);
    // Example: a 400 × 200 image in a 40 × 40 mm box scales to 40 × 20 mm and sits 10 mm below the
    // box top, leaving 10 mm beneath it.
    const QPointF corner(x(leftMm) + (box.width() - size.width()) / 2, y(topMm) + (box.height() - size.height()) / 2);
    painter_.drawImage(QRectF(corner, size), image);
}

void ReportPen::newPage()
{
    device_.newPage();
}

void savePdf(const PaintPages &paint, const QString &file)
{
    QPdfWriter writer(file);
    // Zero margins match the preview printer's full page, so the same millimetre positions land in
    // the same places on paper and in the file.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
    writer.setCreator(QStringLiteral("Vordana"));
    QPainter painter;
    // begin fails when the writer cannot open the file, which becomes an Error the caller shows.
    if (!painter.begin(&writer))
        throw Error(QStringLiteral("The PDF file %1 cannot be written. Choose a folder you may write to, "
                                   "then save again.")
                        .arg(file));
    paint(painter, writer);
    painter.end();
}

} // namespace vordana::results
