// One answer in a practice session against a student's result table of
// 10,000 words: normalise the typed text, grade it, store the results
// record, and make the praise phrase that the narrator is handed.
#include "data/table.h"
#include "data/tablefile.h"
#include "data/tables.h"
#include "session/answerrules.h"
#include "session/sessionengine.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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
    opened(results, dir.filePath("1.db"), tables::results());
    for (int i = 0; i < resultWords; ++i) {
        results.append();
        results.setString("Word", QStringLiteral("word%1").arg(i));
        results.post();
    }
    opened(praise, dir.filePath("correct.db"), tables::praise());
    for (const char *p : {"Well done, {FirstName}", "Great spelling", "You got it, {FirstName}"}) {
        praise.append();
        praise.setString("Correct", p);
        praise.post();
    }
    opened(sessions, dir.filePath("Testrslt.DB"), tables::testResults());
    sessions.append();

    session::SessionEngine engine(words, results, sessions);
    engine.reset(false);
    engine.start();
    for (auto _ : state) {
        const QString answer = session::normalizeAnswer("  " + words.asString("Word") + "   ");
        const bool right = engine.CheckAnswer(answer);
        if (right)
            benchmark::DoNotOptimize(session::takePhrase(praise, QStringLiteral("Anna")));
        engine.moveOn();
        if (engine.roundOver()) {
            engine.reset(false);
            words.first();
        }
    }
}
BENCHMARK(SubmitAnswer)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
