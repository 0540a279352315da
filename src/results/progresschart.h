#pragma once

#include "progress.h"

#include <QWidget>

class QLabel;
class QChart;
class QChartView;
class QDateTimeAxis;
class QLineSeries;
class QValueAxis;

namespace vordana::results {

// A line chart of a student's per cent correct per session over time,
// practice and tests as two lines; without sessions an empty chart and a
// sentence saying why.
class ProgressChart : public QWidget {
    Q_OBJECT
public:
    explicit ProgressChart(QWidget *parent = nullptr);
    void setProgress(const Progress &progress);

    QLineSeries *practiceSeries() const { return practice_; }
    QLineSeries *testSeries() const { return test_; }
    QLabel *emptyText() const { return emptyText_; }

private:
    QChart *chart_;
    QChartView *view_;
    QLineSeries *practice_;
    QLineSeries *test_;
    QDateTimeAxis *timeAxis_;
    QValueAxis *percentAxis_;
    QLabel *emptyText_;
};

} // namespace vordana::results
