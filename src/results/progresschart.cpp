#include "progresschart.h"

#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLabel>
#include <QLineSeries>
#include <QValueAxis>
#include <QVBoxLayout>

namespace vordana::results {

ProgressChart::ProgressChart(QWidget *parent) : QWidget(parent)
{
    chart_ = new QChart;
    chart_->setTitle(QStringLiteral("Correct answers per session (%)"));
    practice_ = new QLineSeries(chart_);
    practice_->setName(QStringLiteral("Practice"));
    test_ = new QLineSeries(chart_);
    test_->setName(QStringLiteral("Test"));
    for (QLineSeries *s : {practice_, test_}) {
        s->setPointsVisible(true);
        chart_->addSeries(s);
    }
    timeAxis_ = new QDateTimeAxis(chart_);
    timeAxis_->setFormat(QStringLiteral("MM/dd/yy"));
    timeAxis_->setTitleText(QStringLiteral("Session"));
    percentAxis_ = new QValueAxis(chart_);
    percentAxis_->setRange(0, 100);
    percentAxis_->setLabelFormat(QStringLiteral("%d"));
    percentAxis_->setTitleText(QStringLiteral("Correct (%)"));
    chart_->addAxis(timeAxis_, Qt::AlignBottom);
    chart_->addAxis(percentAxis_, Qt::AlignLeft);
    for (QLineSeries *s : {practice_, test_}) {
        s->attachAxis(timeAxis_);
        s->attachAxis(percentAxis_);
    }

    view_ = new QChartView(chart_, this);
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setFocusPolicy(Qt::NoFocus);
    emptyText_ = new QLabel(this);
    emptyText_->setObjectName(QStringLiteral("ProgressEmptyText"));
    emptyText_->setAlignment(Qt::AlignCenter);
    emptyText_->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(emptyText_);
    layout->addWidget(view_, 1);
    setProgress({});
}

void ProgressChart::setProgress(const Progress &progress)
{
    practice_->replace(progress.practice);
    test_->replace(progress.test);
    if (progress.isEmpty()) {
        emptyText_->setText(QStringLiteral("There are no finished practice or test sessions for this choice yet. "
                                           "Choose another student, course or lesson, or come back after a "
                                           "session."));
        emptyText_->show();
        const QDateTime today = QDateTime::currentDateTime();
        timeAxis_->setRange(today.addDays(-7), today);
        return;
    }
    emptyText_->hide();
    qreal first = std::numeric_limits<qreal>::max(), last = std::numeric_limits<qreal>::lowest();
    for (const QList<QPointF> *series : {&progress.practice, &progress.test})
        for (const QPointF &p : *series) {
            first = std::min(first, p.x());
            last = std::max(last, p.x());
        }
    // A single session, or several on one moment, still gets a day's span.
    const qint64 margin = 12 * 3600 * 1000;
    timeAxis_->setRange(QDateTime::fromMSecsSinceEpoch(qint64(first) - margin),
                        QDateTime::fromMSecsSinceEpoch(qint64(last) + margin));
}

} // namespace vordana::results
