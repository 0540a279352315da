// Importing a roster of 5,000 students as "Import Students..." adds them:
// planned, then added through the cursor layer in one durable batch on a
// thread of its own behind the progress window, while a window of the
// program's thread asks to be repainted every 10 ms. The longest gap
// between its repaints says whether the windows stay responsive. The floor
// is the same rows inserted into the same kind of file with one raw SQLite
// transaction.
#include "people/rostercsv.h"
#include "people/rosterplan.h"
#include "data/naming.h"
#include "data/table.h"
#include "data/tablefile.h"
#include "data/tables.h"
#include "ui/backgroundwork.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace vordana;

namespace {

constexpr int rowCount = 5000;

const QByteArray &roster()
{
    static const QByteArray bytes = [] {
        QByteArray b = "First Name,Last Name,Initial,Birth Date\n";
        for (int i = 0; i < rowCount; ++i)
            b += "Kid,Number " + QByteArray::number(i) + ",A,05/03/2012\n";
        return b;
    }();
    return bytes;
}

// A window that records the longest time between two of its repaints.
class RepaintProbe : public QWidget {
public:
    RepaintProbe()
    {
        resize(200, 100);
        connect(&tick_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
        tick_.start(10);
    }
    void restart()
    {
        longest_ = 0;
        since_.invalidate();
    }
    qint64 longest() const { return longest_; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (since_.isValid())
            longest_ = qMax(longest_, since_.elapsed());
        since_.start();
    }

private:
    QTimer tick_;
    QElapsedTimer since_;
    qint64 longest_ = 0;
};

void RosterImport(benchmark::State &state)
{
    QTemporaryDir dir;
    RepaintProbe probe;
    probe.show();
    qint64 longest = 0;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString file = dir.filePath(QStringLiteral("Students%1.DB").arg(++n));
        data::createTableFile(file, data::tables::students());
        state.ResumeTiming();
        probe.restart();
        const people::RosterPlan plan = people::planRoster(people::readRoster(roster()), {});
        ui::BackgroundWork::run(&probe, QStringLiteral("Import Students"), QStringLiteral("Adding..."),
                                [&](ui::WorkProgress &progress) {
                                    data::Table students;
                                    students.setTableName(file);
                                    students.open();
                                    progress.setTotal(plan.toAdd.size());
                                    people::addRoster(students, plan, [&](qsizetype done) { progress.step(done); });
                                });
        longest = qMax(longest, probe.longest());
    }
    state.counters["longest_repaint_gap_ms"] = double(longest);
}
BENCHMARK(RosterImport)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void RawInsertFloor(benchmark::State &state)
{
    QTemporaryDir dir;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString file = dir.filePath(QStringLiteral("Students%1.DB").arg(++n));
        data::createTableFile(file, data::tables::students());
        state.ResumeTiming();
        sqlite3 *db = nullptr;
        sqlite3_open(file.toUtf8().constData(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=EXTRA; BEGIN IMMEDIATE", nullptr, nullptr,
                     nullptr);
        sqlite3_stmt *insert = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO data(_position, Student_Number, Login_Name, First_Name, Last_Name, Initial, "
                           "Birth_DateTime, Result_Fname) VALUES(?1, ?1, ?2, 'Kid', ?3, 'A', '2012-05-03', ?4)",
                           -1, &insert, nullptr);
        for (int i = 1; i <= rowCount; ++i) {
            const QByteArray last = "Number " + QByteArray::number(i);
            const QByteArray login = ("Kid " + last).left(15);
            const QByteArray result = data::naming::resultFnameFor(i).toUtf8();
            sqlite3_bind_int(insert, 1, i);
            sqlite3_bind_text(insert, 2, login.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, last.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 4, result.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
}
BENCHMARK(RawInsertFloor)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace
