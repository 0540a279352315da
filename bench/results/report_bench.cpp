// The words report of 10,000 word results written as PDF, against the same
// rows drawn as plain text lines with QPainter on the same page size: the
// ratio shows what the report's bands, positions and page headers cost.
// Peak memory is the process's; run each benchmark alone to compare it:
//   bench_report --benchmark_filter=WordsReportPdf
//   bench_report --benchmark_filter=PlainTextLinesPdf
#include "results/reportlayout.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

using namespace vordana::results;

namespace {

constexpr int rowCount = 10000;

const QList<QStringList> &rows()
{
    static const QList<QStringList> made = [] {
        QList<QStringList> out;
        for (int i = 0; i < rowCount; ++i)
            out << QStringList{QStringLiteral("12/13/2026"), QStringLiteral("word%1").arg(i),
                               QStringLiteral("wurd%1").arg(i), QStringLiteral("3"), QStringLiteral("1"),
                               QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("T"), QStringLiteral("F")};
        return out;
    }();
    return made;
}

void countPeak(benchmark::State &state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024.0;
}

void WordsReportPdf(benchmark::State &state)
{
    QTemporaryDir dir;
    const ReportLayout layout = wordsReport(QStringLiteral("amy"));
    for (auto _ : state)
        saveReportPdf(layout, rows(), dir.filePath(QStringLiteral("words.pdf")));
    countPeak(state);
}
BENCHMARK(WordsReportPdf)->Unit(benchmark::kMillisecond);

// One line of text per row, 10 point, in rows 5.3 mm apart.
void PlainTextLinesPdf(benchmark::State &state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        QPdfWriter writer(dir.filePath(QStringLiteral("lines.pdf")));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSizeF(10);
        painter.setFont(font);
        const double unitsPerMm = writer.logicalDpiY() / 25.4;
        double y = marginMm;
        for (const QStringList &row : rows()) {
            if (y + 5.3 > pageHeightMm - marginMm) {
                writer.newPage();
                y = marginMm;
            }
            painter.drawText(QPointF(marginMm * unitsPerMm, (y + 4) * unitsPerMm), row.join(QLatin1Char(' ')));
            y += 5.3;
        }
    }
    countPeak(state);
}
BENCHMARK(PlainTextLinesPdf)->Unit(benchmark::kMillisecond);

} // namespace
