// Table store timings on a student's result table of 10,000 words:
// posting one changed record, locating a word, and opening the table.
#include "data/table.h"
#include "data/tablefile.h"
#include "data/tables.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vordana::data;

namespace {

// The row count, and also the modulus that keeps the located word numbers in range.
constexpr int wordCount = 10000;

const QString &resultTable()
{
    // Static, so the directory and its file last until the program ends and the table is built
    // only once for all three benchmarks; the first call happens before any timed loop.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("1.db"));
        createTableFile(p, tables::results());
        Table t;
        t.setTableName(p);
        t.open();
        for (int i = 0; i < wordCount; ++i) {
            t.append();
            t.setString(QStringLiteral("Word"), QStringLiteral("word%1").arg(i));
            t.setFloat(QStringLiteral("Pract_Num_Correct"), 0);
            t.post();
        }
        return p;
    }();
    return path;
}

void PostChangedResult(benchmark::State &state)
{
    Table t;
    t.setTableName(resultTable());
    t.open();
    // Stays on row 5,000, the middle of the table, for every post.
    t.setRecNo(wordCount / 2);
    double n = 0;
    for (auto _ : state) {
        t.edit();
        // Incrementing n makes every post store a changed value.
        t.setFloat(QStringLiteral("Pract_Num_Correct"), ++n);
        t.setString(QStringLiteral("Last_Response"), QStringLiteral("answer"));
        t.post();
    }
}
BENCHMARK(PostChangedResult)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void LocateWord(benchmark::State &state)
{
    Table t;
    t.setTableName(resultTable());
    t.open();
    int i = 0;
    for (auto _ : state) {
        // Steps of 7919 modulo 10,000 scatter the lookups: 7919, 5838, 3757, and so on; since 7919
        // shares no factor with 10,000, all 10,000 words come up before any repeats.
        const bool found = t.locate({QStringLiteral("Word")}, {QStringLiteral("word%1").arg((i += 7919) % wordCount)});
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(LocateWord)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void OpenTable(benchmark::State &state)
{
    for (auto _ : state) {
        // A new Table every turn, so each iteration pays for a whole open.
        Table t;
        t.setTableName(resultTable());
        t.open();
        benchmark::DoNotOptimize(t.recordCount());
    }
}
BENCHMARK(OpenTable)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
