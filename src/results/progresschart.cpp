/*
 * Paints the progress chart by hand with QPainter: title, legend, percent grid, date ticks, axis
 * titles, and the two series as lines with markers. setProgress stores the series, fixes the time
 * span in from_ and to_, and shows or hides the centred sentence. plotArea, timeTicks and toPlot
 * turn that span, the widget's size and its font into pixel positions, which paintEvent and
 * placeEmptyText share. Resizing places the sentence again, because the plot area follows the
 * widget's size.
 */
#include "progresschart.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <limits>

namespace vordana::results {

namespace {

const QString title = QStringLiteral("Correct answers per session (%)");
// Two digits in each field, so the sample 00/00/00 used below for widths and room stands for a
// label's width.
const QString dateFormat = QStringLiteral("MM/dd/yy");
constexpr qreal margin = 12;
constexpr qreal gap = 6;
constexpr qreal markerRadius = 5.5;
constexpr qint64 hourMs = 3600 * 1000;
constexpr qint64 dayMs = 24 * hourMs;

QFont titleFont(const QFont &base)
{
    QFont font = base;
    font.setBold(true);
    // A font sized in pixels reports a point size of -1; it keeps its size and is only made bold.
    if (base.pointSizeF() > 0)
        font.setPointSizeF(base.pointSizeF() * 1.2);
    return font;
}

// Practice points are open circles and test points diamonds, so a test
// taken right after a practice of the same score shows both: the diamond
// inside the circle.
enum class Marker { Circle, Diamond };

struct Line {
    const QList<QPointF> *points;
    QColor color;
    QString name;
    Marker marker;
};

void drawMarker(QPainter &painter, QPointF at, const Line &line, const QColor &background)
{
    if (line.marker == Marker::Circle) {
        painter.setPen(QPen(line.color, 2.5));
        // Filled with the background, so the line under the point does not run through the circle.
        painter.setBrush(background);
        painter.drawEllipse(at, markerRadius, markerRadius);
        return;
    }
    // One unit larger than the circle, with a background-coloured outline that sets the diamond
    // off from a line or ring behind it.
    const qreal r = markerRadius + 1;
    painter.setPen(QPen(background, 1));
    painter.setBrush(line.color);
    painter.drawPolygon(QPolygonF{at + QPointF(0, -r), at + QPointF(r, 0), at + QPointF(0, r), at + QPointF(-r, 0)});
}

} // namespace

ProgressChart::ProgressChart(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // paintEvent fills the whole rectangle, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    emptyText_ = new QLabel(this);
    emptyText_->setObjectName(QStringLiteral("emptyText"));
    emptyText_->setAlignment(Qt::AlignCenter);
    emptyText_->setWordWrap(true);
    emptyText_->setAutoFillBackground(true);
    emptyText_->setBackgroundRole(QPalette::Base);
    emptyText_->setText(QStringLiteral("There are no finished practice or test sessions for this choice yet. "
                                       "Choose another student, course or lesson, or come back after a "
                                       "session."));
    // Starts empty, so the sentence is shown and the span is the week up to now.
    setProgress({});
}

void ProgressChart::setProgress(const Progress &progress)
{
    progress_ = progress;
    if (progress.isEmpty()) {
        to_ = QDateTime::currentMSecsSinceEpoch();
        from_ = to_ - 7 * dayMs;
        emptyText_->show();
    } else {
        emptyText_->hide();
        qreal first = std::numeric_limits<qreal>::max(), last = std::numeric_limits<qreal>::lowest();
        for (const QList<QPointF> *series : {&progress.practice, &progress.test})
            for (const QPointF &p : *series) {
                first = std::min(first, p.x());
                last = std::max(last, p.x());
            }
        // A single session, or several on one moment, still gets a day's span.
        from_ = qint64(first) - 12 * hourMs;
        to_ = qint64(last) + 12 * hourMs;
    }
    placeEmptyText();
    update();
}

QRectF ProgressChart::plotArea() const
{
    const QFontMetricsF text(font());
    // Room above the plot for the title, the legend row and the gaps; room left of it for the
    // rotated axis title and the widest percent label, 100.
    const qreal top = margin + QFontMetricsF(titleFont(font())).height() + gap + text.height() + 2 * gap;
    const qreal left = margin + text.height() + gap + text.horizontalAdvance(QStringLiteral("100")) + gap;
    // Half a date label is kept free at the right, because a date is centred on its tick and a
    // tick can fall near the right edge.
    const qreal right = width() - margin - text.horizontalAdvance(QStringLiteral("00/00/00")) / 2;
    const qreal bottom = height() - margin - 2 * text.height() - 2 * gap;
    return QRectF(QPointF(left, top), QPointF(std::max(right, left + 1), std::max(bottom, top + 1)));
}

QStringList ProgressChart::timeLabels() const
{
    QStringList labels;
    for (const Tick &tick : timeTicks(plotArea()))
        labels << tick.label;
    return labels;
}

// Each date stands at the middle of its day, so a session sits next to the
// date it was on; with too little room only every few days get a date.
QList<ProgressChart::Tick> ProgressChart::timeTicks(const QRectF &plot) const
{
    const QDateTime from = timeFrom();
    QDate day = from.date();
    // A span starting at 14:00 on the 3rd has its first noon on the 4th; one starting at 10:00
    // keeps the 3rd.
    if (QDateTime(day, QTime(12, 0)) < from)
        day = day.addDays(1);
    const QDate lastDay = timeTo().date().addDays(QDateTime(timeTo().date(), QTime(12, 0)) > timeTo() ? -1 : 0);
    const qint64 days = day.daysTo(lastDay) + 1;
    const qreal room = QFontMetricsF(font()).horizontalAdvance(QStringLiteral("00/00/00")) + 3 * gap;
    const qint64 fitting = std::max<qint64>(1, qint64(plot.width() / room));
    // Rounded up: 30 days with room for 5 labels gives a step of 6, so the ticks fall on the 1st,
    // 7th, 13th, 19th and 25th of those days.
    const qint64 step = std::max<qint64>(1, (days + fitting - 1) / fitting);
    QList<Tick> ticks;
    for (; day <= lastDay; day = day.addDays(step)) {
        const qint64 noon = QDateTime(day, QTime(12, 0)).toMSecsSinceEpoch();
        ticks.append({toPlot(plot, QPointF(qreal(noon), 0)).x(), day.toString(dateFormat)});
    }
    return ticks;
}

QPointF ProgressChart::toPlot(const QRectF &plot, QPointF point) const
{
    const qreal span = qreal(std::max<qint64>(1, to_ - from_));
    // A point halfway through the span lands at the plot's horizontal middle; y 75 lands three
    // quarters of the way up from the bottom.
    return {plot.left() + (point.x() - qreal(from_)) / span * plot.width(),
            plot.bottom() - point.y() / 100 * plot.height()};
}

void ProgressChart::placeEmptyText()
{
    const QRectF plot = plotArea();
    // Inset by four gaps on each side; the height follows the wrapped text plus padding but never
    // exceeds the plot.
    const int width = std::max(1, int(plot.width()) - 8 * int(gap));
    const int height = std::min(emptyText_->heightForWidth(width) + 2 * int(gap), int(plot.height()));
    emptyText_->setGeometry(QRect(0, 0, width, height).translated(plot.center().toPoint() - QPoint(width / 2, height / 2)));
}

void ProgressChart::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The plot area depends on the widget's size, so the sentence is centred again.
    placeEmptyText();
}

void ProgressChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor background = palette().color(QPalette::Base);
    const QColor ink = palette().color(QPalette::Text);
    QColor grid = ink;
    // Grid lines are a faint form of the text colour and the axes a half-strong one, so both
    // follow the palette.
    grid.setAlphaF(0.15);
    QColor axis = ink;
    axis.setAlphaF(0.55);
    painter.fillRect(rect(), background);

    const QFontMetricsF text(font());
    const QFont bold = titleFont(font());
    const qreal titleHeight = QFontMetricsF(bold).height();
    painter.setPen(ink);
    painter.setFont(bold);
    painter.drawText(QRectF(0, margin, width(), titleHeight), Qt::AlignHCenter | Qt::AlignTop, title);
    painter.setFont(font());

    const Line lines[] = {{&progress_.practice, practiceColor(), QStringLiteral("Practice"), Marker::Circle},
                          {&progress_.test, testColor(), QStringLiteral("Test"), Marker::Diamond}};

    // The legend: a short piece of each line with its point, and its name.
    constexpr qreal sample = 28;
    qreal legendWidth = 0;
    for (const Line &line : lines)
        legendWidth += sample + gap + text.horizontalAdvance(line.name);
    legendWidth += 4 * gap;
    qreal x = (width() - legendWidth) / 2;
    const qreal legendMiddle = margin + titleHeight + gap + text.height() / 2;
    for (const Line &line : lines) {
        painter.setPen(QPen(line.color, 2.5));
        painter.drawLine(QPointF(x, legendMiddle), QPointF(x + sample, legendMiddle));
        drawMarker(painter, QPointF(x + sample / 2, legendMiddle), line, background);
        x += sample + gap;
        painter.setPen(ink);
        const qreal nameWidth = text.horizontalAdvance(line.name);
        painter.drawText(QRectF(x, legendMiddle - text.height() / 2, nameWidth + 1, text.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, line.name);
        x += nameWidth + 4 * gap;
    }

    const QRectF plot = plotArea();
    const qreal labelWidth = text.horizontalAdvance(QStringLiteral("100"));
    for (int percent = 0; percent <= 100; percent += 20) {
        // Only y matters here; 0, 20 and so on up to 100 each get a grid line and a label
        // right-aligned against the plot.
        const qreal y = toPlot(plot, QPointF(qreal(from_), percent)).y();
        painter.setPen(QPen(grid, 1));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(ink);
        painter.drawText(QRectF(plot.left() - gap - labelWidth, y - text.height() / 2, labelWidth, text.height()),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(percent));
    }
    const qreal dateWidth = text.horizontalAdvance(QStringLiteral("00/00/00")) + gap;
    for (const Tick &tick : timeTicks(plot)) {
        painter.setPen(QPen(grid, 1));
        painter.drawLine(QPointF(tick.x, plot.top()), QPointF(tick.x, plot.bottom()));
        painter.setPen(ink);
        painter.drawText(QRectF(tick.x - dateWidth / 2, plot.bottom() + gap, dateWidth, text.height()),
                         Qt::AlignHCenter | Qt::AlignTop, tick.label);
    }
    painter.setPen(QPen(axis, 1));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());

    painter.setPen(ink);
    painter.drawText(QRectF(plot.left(), plot.bottom() + 2 * gap + text.height(), plot.width(), text.height()),
                     Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Session"));
    painter.save();
    // Rotated a quarter turn counter-clockwise about a point on the left margin level with the
    // plot's middle. The text reads upwards, and the rectangle from minus half to plus half the
    // plot height centres it on the plot.
    painter.translate(margin, plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-plot.height() / 2, 0, plot.height(), text.height()), Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("Correct (%)"));
    painter.restore();

    // The clip is widened by a marker radius and a little more, so markers at 0 %, at 100 % or at
    // the ends are drawn whole.
    painter.setClipRect(plot.adjusted(-markerRadius - 2, -markerRadius - 2, markerRadius + 2, markerRadius + 2));
    for (const Line &line : lines) {
        QPainterPath path;
        for (const QPointF &point : *line.points) {
            const QPointF at = toPlot(plot, point);
            // Points are joined in list order, so the line runs left to right when they come
            // sorted by time, as progressFrom gives them.
            if (path.elementCount() == 0)
                path.moveTo(at);
            else
                path.lineTo(at);
        }
        painter.setPen(QPen(line.color, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        // Markers are painted after the line so they cover it; the test series is painted after
        // practice, so its diamonds sit over the circles.
        for (const QPointF &point : *line.points)
            drawMarker(painter, toPlot(plot, point), line, background);
    }
}

} // namespace vordana::results
