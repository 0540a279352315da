#pragma once

#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

class QPainter;
class QPagedPaintDevice;

// How every printed page of the program is drawn: on a US Letter page
// without printer margins, every position in millimetres from the left and
// top edges of the printable area (the page less 12.7 mm on every side).
namespace vordana::results {

inline constexpr double pageWidthMm = 215.9;
inline constexpr double pageHeightMm = 279.4;
inline constexpr double marginMm = 12.7;
// The printable area.
inline constexpr double areaWidthMm = pageWidthMm - 2 * marginMm;
inline constexpr double areaHeightMm = pageHeightMm - 2 * marginMm;

// Liberation Sans has Arial's metrics, so texts take the widths the layouts
// were measured with.
QFont reportFont(double points, bool bold = false, bool italic = false);

// Draws on one paged device in millimetres of the printable area.
class ReportPen {
public:
    ReportPen(QPainter &painter, QPagedPaintDevice &device);

    double x(double mm) const;
    double y(double mm) const;

    // A text whose top (not its baseline) is at topMm.
    void text(double leftMm, double topMm, const QFont &font, const QString &text);
    // A text ending at rightMm.
    void textRightAligned(double rightMm, double topMm, const QFont &font, const QString &text);
    // The text broken into lines within the width: at word boundaries,
    // inside a word only when it is wider than the whole width.
    QStringList lines(const QString &text, const QFont &font, double widthMm) const;
    double lineHeightMm(const QFont &font) const;
    double textWidthMm(const QString &text, const QFont &font) const;
    // A horizontal line, widthMm millimetres thick.
    void line(double leftMm, double rightMm, double atMm, double widthMm);
    // The picture scaled into the box, keeping its proportions, centred.
    void picture(double leftMm, double topMm, double widthMm, double heightMm, const QImage &image);
    void newPage();

private:
    QPainter &painter_;
    QPagedPaintDevice &device_;
    double unitsPerMm_;
    double unitsPerMmY_;
};

// Paints every page on the device (the painter is active on it); returns
// the number of pages painted on.
using PaintPages = std::function<int(QPainter &painter, QPagedPaintDevice &device)>;

// Writes the pages as a PDF file; throws vordana::Error, saying what to do,
// when the file cannot be written.
void savePdf(const PaintPages &paint, const QString &file);

} // namespace vordana::results
