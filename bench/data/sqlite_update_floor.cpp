// The floor of one stored answer: one durable SQLite UPDATE of one row found
// by its word (through an index) in a 10,000-row file, with the rollback
// journal and synchronous=EXTRA that every table file uses. Plain SQLite,
// nothing of the program.
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace {

constexpr int wordCount = 10000;

void exec(sqlite3 *db, const char *sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
}

void RawDurableUpdate(benchmark::State &state)
{
    QTemporaryDir dir;
    sqlite3 *db = nullptr;
    sqlite3_open(dir.filePath(QStringLiteral("floor.db")).toUtf8().constData(), &db);
    exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=EXTRA;");
    exec(db, "CREATE TABLE data(Word TEXT, Last_Response TEXT, Pract_Num_Correct REAL)");
    exec(db, "CREATE INDEX by_word ON data(Word)");
    exec(db, "BEGIN");
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO data VALUES(?, NULL, 0)", -1, &insert, nullptr);
    for (int i = 0; i < wordCount; ++i) {
        const std::string word = "word" + std::to_string(i);
        sqlite3_bind_text(insert, 1, word.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    exec(db, "COMMIT");

    sqlite3_stmt *update = nullptr;
    sqlite3_prepare_v2(db, "UPDATE data SET Pract_Num_Correct = Pract_Num_Correct + 1, Last_Response = ? WHERE Word = ?",
                       -1, &update, nullptr);
    int i = 0;
    for (auto _ : state) {
        const std::string word = "word" + std::to_string((i += 7919) % wordCount);
        exec(db, "BEGIN IMMEDIATE");
        sqlite3_bind_text(update, 1, "answer", -1, SQLITE_STATIC);
        sqlite3_bind_text(update, 2, word.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(update) != SQLITE_DONE)
            state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_reset(update);
        exec(db, "COMMIT");
    }
    sqlite3_finalize(update);
    sqlite3_close(db);
}
BENCHMARK(RawDurableUpdate)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
