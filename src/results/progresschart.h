#pragma once

#include "progress.h"

#include <QColor>
#include <QDateTime>
#include <QWidget>

class QLabel;

namespace vordana::results {

// A line chart of a student's per cent correct per session over time,
// practice and tests as two lines; without sessions an empty chart and a
// sentence saying why. Painted here rather than with a chart library, so
// the program starts without one.
class ProgressChart : public QWidget {
    Q_OBJECT
public:
    explicit ProgressChart(QWidget *parent = nullptr);
    void setProgress(const Progress &progress);

    const QList<QPointF> &practicePoints() const { return progress_.practice; }
    const QList<QPointF> &testPoints() const { return progress_.test; }
    QLabel *emptyText() const { return emptyText_; }

    // The moments at the left and right ends of the time axis.
    QDateTime timeFrom() const { return QDateTime::fromMSecsSinceEpoch(from_); }
    QDateTime timeTo() const { return QDateTime::fromMSecsSinceEpoch(to_); }
    // Where the axes' ranges are drawn: from timeFrom() at the left to
    // timeTo() at the right, 0 % at the bottom to 100 % at the top.
    QRectF plotArea() const;
    // The dates written under the time axis at the present width.
    QStringList timeLabels() const;

    static QColor practiceColor() { return QColor(0x1f, 0x5f, 0xbf); }
    static QColor testColor() { return QColor(0xe0, 0x6c, 0x00); }

    QSize sizeHint() const override { return {560, 380}; }
    QSize minimumSizeHint() const override { return {320, 240}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Tick {
        qreal x;
        QString label;
    };
    QList<Tick> timeTicks(const QRectF &plot) const;
    QPointF toPlot(const QRectF &plot, QPointF point) const;
    void placeEmptyText();

    Progress progress_;
    qint64 from_ = 0;
    qint64 to_ = 0;
    QLabel *emptyText_;
};

} // namespace vordana::results
