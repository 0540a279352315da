// One answer in a practice session against a student's result table of
// 10,000 words: normalise the typed text, grade it, store the results
// record, and make the praise phrase that the narrator is handed.
#include "data/fieldnames.h"
#include "data/table.h"
#include "data/tablefile.h"
#include "data/tables.h"
#include "session/answerrules.h"
#include "session/sessionengine.h"
#include "support/filltable.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <optional>

using namespace vordana;
using namespace vordana::data;

namespace {

constexpr int resultWords = 10000;
constexpr int lessonWords = 20;

Table &opened(Table &t, const QString &path, const TableDef &def)
{
    createTableFile(path, def);
    t.setTableName(path);
    t.open();
    return t;
}

void SubmitAnswer(benchmark::State &state)
{
    QTemporaryDir dir;
    Table words, results, sessions, praise;
    opened(words, dir.filePath("lesson.db"), tables::words());
    for (int i = 0; i < lessonWords; ++i) {
        words.append();
        words.setString("Word", QStringLiteral("lesson%1").arg(i));
        words.post();
    }
    QList<QVariantList> earlier;
    for (int i = 0; i < resultWords; ++i)
        earlier << QVariantList{QStringLiteral("word%1").arg(i)};
    bench::fillTableFile(dir.filePath("1.db"), tables::results(), {field::Word}, earlier);
    results.setTableName(dir.filePath("1.db"));
    results.open();
    opened(praise, dir.filePath("correct.db"), tables::praise());
    for (const char *p : {"Well done, {FirstName}", "Great spelling", "You got it, {FirstName}"}) {
        praise.append();
        praise.setString("Correct", p);
        praise.post();
    }
    opened(sessions, dir.filePath("Testrslt.DB"), tables::testResults());

    // A new practice session each time the lesson's words are used up,
    // started outside the timing.
    std::optional<session::SessionEngine> engine;
    const auto newSession = [&] {
        sessions.append();
        engine.emplace(words, results, sessions, false);
        engine->start();
    };
    newSession();
    for (auto _ : state) {
        const QString answer = session::normalizeAnswer("  " + words.asString("Word") + "   ");
        const bool right = engine->CheckAnswer(answer).right;
        if (right)
            benchmark::DoNotOptimize(session::takePhrase(praise, QStringLiteral("Anna")));
        engine->moveOn();
        if (engine->roundOver()) {
            state.PauseTiming();
            newSession();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(SubmitAnswer)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
