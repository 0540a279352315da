// Importing a 2,000-word list into a new lesson: through the cursor layer,
// as "Import Words..." does it (every word posted, all in one durable batch),
// against the same posts made each as a durable transaction of its own (how
// the import stored words before batches), and against the same rows
// inserted into the same kind of file with one raw SQLite transaction. The
// ratio to the raw insert is the cursor layer's cost per word.
#include "authoring/wordimport.h"
#include "data/fieldnames.h"
#include "data/table.h"
#include "data/tablefile.h"
#include "data/tables.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace vordana;

namespace {

constexpr int wordCount = 2000;

// Built once on first call and shared by all three benchmarks; line i holds a word and a quoted
// sentence with a comma inside, e.g. i = 7 gives word7,"Sentence 7, with a comma.", so the parser
// has to honour the quotes to keep each sentence whole.
const QByteArray &wordList()
{
    static const QByteArray bytes = [] {
        QByteArray b;
        for (int i = 0; i < wordCount; ++i)
            b += "word" + QByteArray::number(i) + ",\"Sentence " + QByteArray::number(i) + ", with a comma.\"\n";
        return b;
    }();
    return bytes;
}

void ImportThroughCursor(benchmark::State &state)
{
    const authoring::WordFile parsed = authoring::parseWordFile(wordList());
    QTemporaryDir dir;
    int n = 0;
    for (auto _ : state) {
        // A fresh file per iteration, numbered by n, so every run stores into an empty lesson;
        // creating and opening it are paused out of the timing.
        state.PauseTiming();
        const QString file = dir.filePath(QStringLiteral("lesson%1.db").arg(++n));
        data::createTableFile(file, data::tables::words());
        data::Table words;
        words.setTableName(file);
        words.open();
        state.ResumeTiming();
        // The only timed call: addImportedWords makes every post itself.
        const authoring::ImportOutcome outcome = authoring::addImportedWords(words, parsed);
        // Keeps the added count alive so the call cannot be dropped as unused.
        benchmark::DoNotOptimize(outcome.added);
    }
    state.SetItemsProcessed(state.iterations() * wordCount);
}
// One iteration per repetition, because each iteration builds and fills a whole new file.
BENCHMARK(ImportThroughCursor)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void PostEachWordOnItsOwn(benchmark::State &state)
{
    const authoring::WordFile parsed = authoring::parseWordFile(wordList());
    QTemporaryDir dir;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString file = dir.filePath(QStringLiteral("single%1.db").arg(++n));
        data::createTableFile(file, data::tables::words());
        data::Table words;
        words.setTableName(file);
        words.open();
        state.ResumeTiming();
        // The same fields the import sets, but with no batch around them, so each post stands on
        // its own.
        for (const authoring::ImportedWord &w : parsed.words) {
            words.append();
            words.setString(field::Word, w.word.word);
            words.setString(field::Case_Sensitive, QStringLiteral("F"));
            words.setString(field::Sentence, w.word.sentence);
            words.post();
        }
        words.first();
    }
    state.SetItemsProcessed(state.iterations() * wordCount);
}
BENCHMARK(PostEachWordOnItsOwn)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void InsertInOneTransaction(benchmark::State &state)
{
    const authoring::WordFile parsed = authoring::parseWordFile(wordList());
    QTemporaryDir dir;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString file = dir.filePath(QStringLiteral("raw%1.db").arg(++n));
        data::createTableFile(file, data::tables::words());
        sqlite3 *db = nullptr;
        sqlite3_open(file.toUtf8().constData(), &db);
        // synchronous=FULL makes the raw commit pay for syncing to disk as well.
        sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        state.ResumeTiming();
        // A single BEGIN and COMMIT around all 2,000 inserts, so there is one durable commit in
        // all.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *insert = nullptr;
        // Prepared once and reused; reset after each step lets the next row bind fresh values into
        // the same statement.
        sqlite3_prepare_v2(db,
                           "INSERT INTO data (\"Word\", \"Case_Sensitive\", \"Sentence\", \"Definition\") "
                           "VALUES (?, 'F', ?, ?)",
                           -1, &insert, nullptr);
        for (const authoring::ImportedWord &w : parsed.words) {
            const QByteArray word = w.word.word.toUtf8(), sentence = w.word.sentence.toUtf8(),
                             definition = w.word.definition.toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, since word, sentence and definition
            // are destroyed at the end of each turn of the loop.
            sqlite3_bind_text(insert, 1, word.constData(), int(word.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, sentence.constData(), int(sentence.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, definition.constData(), int(definition.size()), SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        // Closing the database is left out of the timing, so the clock stops at COMMIT.
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * wordCount);
}
BENCHMARK(InsertInOneTransaction)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace
