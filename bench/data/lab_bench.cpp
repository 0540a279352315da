// A school lab against one database server: worker processes, each a pupil
// answering in a practice session, store their answers at once; then the
// server's tables are checked for answers lost or counted twice. Also the
// move of a large installation's tables to the server, timed.
//   bench_lab setup ROOT SERVER WORKERS WORDS
//   bench_lab worker ROOT SERVER INDEX ANSWERS TIMES-FILE [PACE-MS]
//   bench_lab check ROOT SERVER WORKERS ANSWERS
//   bench_lab move ROOT SERVER STUDENTS LESSONS
// An empty SERVER keeps the tables in files in ROOT.
#include "data/aliases.h"
#include "data/batch.h"
#include "data/fieldnames.h"
#include "data/paths.h"
#include "data/programvalues.h"
#include "data/storemove.h"
#include "data/table.h"
#include "data/tablelocation.h"
#include "data/tablefile.h"
#include "data/tables.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTextStream>
#include <QThread>

#include <cstdio>

using namespace vordana;
using namespace vordana::data;

namespace {

void useRoot(const QString &root, const QString &server)
{
    programValues().rootDirectory = paths::withTrailingSlash(root);
    Aliases::instance().add(installationAlias, paths::withTrailingSlash(root), QStringLiteral("PARADOX"));
    Aliases::instance().setServer(installationAlias, server);
}

QString resultTable(const QString &root, int index)
{
    return QDir(root).filePath(QStringLiteral("results/%1.db").arg(index));
}

QString word(int i)
{
    return QStringLiteral("word%1").arg(i);
}

void fillResults(const QString &path, int words)
{
    Table t;
    t.setTableName(path);
    t.createTable(tables::results());
    t.open();
    Batch batch(t);
    for (int i = 0; i < words; ++i) {
        t.append();
        t.setString(field::Word, word(i));
        t.setFloat(field::Lesson_Number, i % 20);
        t.post();
    }
    batch.commit();
}

int setup(const QString &root, int workers, int words)
{
    QDir().mkpath(QDir(root).filePath(QStringLiteral("results")));
    Table sessions;
    sessions.setTableName(QDir(root).filePath(QStringLiteral("Testrslt.DB")));
    sessions.createTable(tables::testResults());
    sessions.open();
    for (int i = 1; i <= workers; ++i) {
        fillResults(resultTable(root, i), words);
        sessions.append();
        sessions.setFloat(field::Student_Number, i);
        sessions.post();
    }
    return 0;
}

// One answer as a practice session stores it: the word's record in the
// pupil's own result table, then the pupil's session record in the table
// the whole lab shares. With a pace, the pupil takes half to one and a half
// times that long to type each word before answering (not timed), so the
// pupils of a lab do not answer in step; without, the answers come one
// straight after the other.
int worker(const QString &root, int index, int answers, const QString &timesFile, int paceMs)
{
    QRandomGenerator typing{quint32(index)};
    Table results, sessions;
    results.setTableName(resultTable(root, index));
    results.open();
    sessions.setTableName(QDir(root).filePath(QStringLiteral("Testrslt.DB")));
    sessions.open();
    if (!sessions.locate({field::Student_Number}, {index}))
        return 1;
    const int words = results.recordCount();
    QFile out(timesFile);
    if (!out.open(QIODevice::WriteOnly))
        return 1;
    QTextStream times(&out);
    QElapsedTimer timer;
    for (int a = 0; a < answers; ++a) {
        if (paceMs > 0)
            QThread::msleep(paceMs / 2 + typing.bounded(paceMs + 1));
        timer.start();
        results.locate({field::Word}, {word(a % words)});
        results.edit();
        results.setFloat(field::Pract_Num_Correct, results.asFloat(field::Pract_Num_Correct) + 1);
        results.setString(field::Last_Response, word(a % words));
        results.setString(field::Last_Pract_Correct, QStringLiteral("T"));
        results.post();
        sessions.edit();
        sessions.setFloat(field::Last_Pract_Correct, sessions.asFloat(field::Last_Pract_Correct) + 1);
        sessions.post();
        times << QString::number(timer.nsecsElapsed() / 1e6, 'f', 3) << '\n';
    }
    return 0;
}

int check(const QString &root, int workers, int answers)
{
    qint64 lost = 0, doubled = 0;
    Table sessions;
    sessions.setTableName(QDir(root).filePath(QStringLiteral("Testrslt.DB")));
    sessions.open();
    for (int i = 1; i <= workers; ++i) {
        double stored = 0;
        Table results;
        results.setTableName(resultTable(root, i));
        results.open();
        results.readEveryRecord({field::Pract_Num_Correct},
                                [&](const QStringList &texts) { stored += texts.at(0).toDouble(); });
        sessions.locate({field::Student_Number}, {i});
        for (const double counted : {stored, sessions.asFloat(field::Last_Pract_Correct)}) {
            lost += qMax(0.0, answers - counted);
            doubled += qMax(0.0, counted - answers);
        }
    }
    std::printf("%lld %lld\n", static_cast<long long>(lost), static_cast<long long>(doubled));
    return 0;
}

int move(const QString &root, const QString &server, int students, int lessons)
{
    useRoot(root, QString());
    QDir().mkpath(QDir(root).filePath(QStringLiteral("results")));
    for (const TableDef *def : tables::installationTables())
        createTableFile(QDir(root).filePath(def->fileName), *def);
    for (int i = 1; i <= students; ++i)
        fillResults(resultTable(root, i), lessons);
    QElapsedTimer timer;
    timer.start();
    const QList<MovedTable> moved = copyTablesToServer(root, server, [](const QString &) {});
    qint64 records = 0;
    for (const MovedTable &t : moved)
        records += t.records;
    std::printf("%d %lld %.1f\n", int(moved.size()), static_cast<long long>(records), timer.elapsed() / 1000.0);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 4)
        return 2;
    const QString mode = a[1], root = a[2], server = a[3];
    if (mode != QLatin1String("move"))
        useRoot(root, server);
    if (mode == QLatin1String("setup") && a.size() == 6)
        return setup(root, a[4].toInt(), a[5].toInt());
    if (mode == QLatin1String("worker") && (a.size() == 7 || a.size() == 8))
        return worker(root, a[4].toInt(), a[5].toInt(), a[6], a.value(7).toInt());
    if (mode == QLatin1String("check") && a.size() == 6)
        return check(root, a[4].toInt(), a[5].toInt());
    if (mode == QLatin1String("move") && a.size() == 6)
        return move(root, server, a[4].toInt(), a[5].toInt());
    return 2;
}
