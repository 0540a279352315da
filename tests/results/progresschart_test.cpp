// The progress chart's time range, its dates, and where it paints the lines.

#include "results/progresschart.h"

#include "support/qstringprinter.h"

#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

using vordana::results::Progress;
using vordana::results::ProgressChart;

namespace {

qreal at(const QDate &day, int hour)
{
    return qreal(QDateTime(day, QTime(hour, 0)).toMSecsSinceEpoch());
}

bool isColor(QRgb pixel, const QColor &color)
{
    return std::abs(qRed(pixel) - color.red()) + std::abs(qGreen(pixel) - color.green()) +
               std::abs(qBlue(pixel) - color.blue()) <
           40;
}

// True when a pixel at or right next to `point` has `color`.
bool colorNear(const QImage &image, QPointF point, const QColor &color)
{
    const QPoint p = point.toPoint();
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (image.valid(p.x() + dx, p.y() + dy) && isColor(image.pixel(p.x() + dx, p.y() + dy), color))
                return true;
    return false;
}

int pixelsOf(const QImage &image, const QRect &area, const QColor &color)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += isColor(image.pixel(x, y), color);
    return count;
}

// True when the 13 x 13 pixels around `point`, a point's marker, show `color`.
bool markerAt(const QImage &image, QPointF point, const QColor &color)
{
    return pixelsOf(image, QRect(0, 0, 13, 13).translated(point.toPoint() - QPoint(6, 6)), color) > 4;
}

// The plot point at a fraction of the time axis and a per cent.
QPointF onPlot(const ProgressChart &chart, qreal timeFraction, qreal percent)
{
    const QRectF plot = chart.plotArea();
    return {plot.left() + timeFraction * plot.width(), plot.bottom() - percent / 100 * plot.height()};
}

} // namespace

TEST(ProgressChart, TheTimeAxisSpansTheSessionsWithHalfADayEitherSide)
{
    const QDate day(2026, 3, 14);
    ProgressChart chart;
    chart.resize(480, 320);

    chart.setProgress({{{at(day, 14), 60}}, {}});
    EXPECT_EQ(chart.timeFrom(), QDateTime(day, QTime(2, 0)));
    EXPECT_EQ(chart.timeTo(), QDateTime(day.addDays(1), QTime(2, 0)));
    EXPECT_EQ(chart.timeLabels(), QStringList{QStringLiteral("03/14/26")}) << "a session stands by its own date";
    EXPECT_TRUE(chart.emptyText()->isHidden());

    chart.setProgress({{{at(day, 9), 60}}, {{at(day.addDays(2), 9), 80}}});
    EXPECT_EQ(chart.timeFrom(), QDateTime(day.addDays(-1), QTime(21, 0)));
    EXPECT_EQ(chart.timeTo(), QDateTime(day.addDays(2), QTime(21, 0)));
    EXPECT_EQ(chart.timeLabels(), (QStringList{QStringLiteral("03/14/26"), QStringLiteral("03/15/26"),
                                               QStringLiteral("03/16/26")}));

    chart.resize(900, 320);
    chart.setProgress({});
    EXPECT_FALSE(chart.emptyText()->isHidden());
    EXPECT_LE(std::abs(chart.timeTo().secsTo(QDateTime::currentDateTime())), 60);
    EXPECT_EQ(chart.timeFrom(), chart.timeTo().addDays(-7));
    EXPECT_EQ(chart.timeLabels().size(), 7);
    EXPECT_TRUE(chart.timeLabels().contains(QDate::currentDate().addDays(-1).toString(QStringLiteral("MM/dd/yy"))));
}

// Dates over a long time are thinned out evenly to fit the width, and a
// wider chart shows more of them.
TEST(ProgressChart, DatesFitTheWidth)
{
    const QDate first(2026, 1, 5);
    ProgressChart chart;
    chart.setProgress({{{at(first, 10), 40}, {at(first.addDays(90), 10), 90}}, {}});
    qsizetype narrowCount = 0;
    for (const int width : {320, 480, 1200}) {
        SCOPED_TRACE(width);
        chart.resize(width, 320);
        const QStringList labels = chart.timeLabels();
        ASSERT_GE(labels.size(), 2);
        EXPECT_LE(labels.size() * 60, chart.plotArea().width()) << "dates stay apart";
        QList<QDate> dates;
        for (const QString &label : labels)
            dates << QDate::fromString(label, QStringLiteral("MM/dd/yy")).addYears(100);
        EXPECT_EQ(dates.first(), first);
        const qint64 step = dates[0].daysTo(dates[1]);
        for (qsizetype i = 1; i < dates.size(); ++i)
            EXPECT_EQ(dates[i - 1].daysTo(dates[i]), step) << labels.join(' ').toStdString();
        EXPECT_GT(labels.size(), narrowCount);
        narrowCount = labels.size();
    }
}

// Two days of practice from 0 % to 100 % and a test at 20 % between them:
// the time axis runs from midnight before the first to midnight after the
// last, so the sessions at noon sit at 1/6, 3/6 and 5/6 of its length.
TEST(ProgressChart, PaintsEachLineInItsColourWhereItsPointsBelong)
{
    const QDate day(2026, 5, 4);
    ProgressChart chart;
    chart.resize(600, 400);
    chart.setProgress({{{at(day, 12), 0}, {at(day.addDays(2), 12), 100}}, {{at(day.addDays(1), 12), 20}}});
    const QImage image = chart.grab().toImage();
    ASSERT_EQ(image.size(), QSize(600, 400));
    const QRectF plot = chart.plotArea();
    EXPECT_TRUE(QRectF(image.rect()).contains(plot));
    EXPECT_GT(plot.width(), 400);
    EXPECT_GT(plot.height(), 200);

    EXPECT_TRUE(markerAt(image, onPlot(chart, 1.0 / 6, 0), ProgressChart::practiceColor()));
    EXPECT_TRUE(markerAt(image, onPlot(chart, 5.0 / 6, 100), ProgressChart::practiceColor()));
    EXPECT_TRUE(colorNear(image, onPlot(chart, 0.5, 50), ProgressChart::practiceColor())) << "the line joins them";
    EXPECT_TRUE(colorNear(image, onPlot(chart, 0.5, 20), ProgressChart::testColor()));
    EXPECT_FALSE(markerAt(image, onPlot(chart, 0.5, 20), ProgressChart::practiceColor()));
    EXPECT_FALSE(colorNear(image, onPlot(chart, 0.5, 80), ProgressChart::practiceColor()));
    EXPECT_TRUE(isColor(image.pixel(onPlot(chart, 0.25, 90).toPoint()), chart.palette().color(QPalette::Base)));

    // The legend above the plot shows both colours too.
    const QRect above(0, 0, image.width(), int(plot.top()));
    EXPECT_GT(pixelsOf(image, above, ProgressChart::practiceColor()), 20);
    EXPECT_GT(pixelsOf(image, above, ProgressChart::testColor()), 20);

    // A test right after a practice of the same score hides neither point.
    chart.setProgress({{{at(day, 9), 80}}, {{at(day, 9) + 60000, 80}}});
    const QImage same = chart.grab().toImage();
    EXPECT_TRUE(markerAt(same, onPlot(chart, 0.5, 80), ProgressChart::practiceColor()));
    EXPECT_TRUE(markerAt(same, onPlot(chart, 0.5, 80), ProgressChart::testColor()));

    chart.setProgress({});
    const QImage empty = chart.grab().toImage();
    EXPECT_EQ(pixelsOf(empty, plot.toRect(), ProgressChart::practiceColor()), 0);
    EXPECT_EQ(pixelsOf(empty, plot.toRect(), ProgressChart::testColor()), 0);
    EXPECT_TRUE(plot.contains(chart.emptyText()->geometry())) << "the sentence sits in the empty plot";
}
