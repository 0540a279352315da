// The lesson tree's contents read from 1,000 courses of 10 lessons each
// (read and sorted as the tree window does), against the same rows read
// with plain SQL. Goal: under 0.5 s and at most 3 times the plain reads.
#include "data/fieldnames.h"
#include "data/table.h"
#include "data/tablefile.h"
#include "data/tables.h"
#include "session/coursetree.h"
#include "support/filltable.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace vordana;
using namespace vordana::data;

namespace {

constexpr int courseCount = 1000;
constexpr int lessonsPerCourse = 10;

// The path members are initialised from dir in declaration order, so dir must stay declared first.
struct TreeFiles {
    QTemporaryDir dir;
    QString courses = dir.filePath(QStringLiteral("Courses.DB"));
    QString lessons = dir.filePath(QStringLiteral("LESSONS.DB"));
};

const TreeFiles &treeFiles()
{
    // Built once and shared by both benchmarks; each calls this before its timed loop, so writing
    // the files is never timed.
    static TreeFiles files;
    [[maybe_unused]] static const bool filled = [f = &files] {
        QList<QVariantList> courses, lessons;
        for (int c = 1; c <= courseCount; ++c) {
            // Course names count down, so course 1 is named "Course 1000" and the Course_Name
            // order is the reverse of the number order.
            courses << QVariantList{c, QStringLiteral("Course %1").arg(courseCount + 1 - c)};
            for (int l = 1; l <= lessonsPerCourse; ++l)
                lessons << QVariantList{c, (c - 1) * lessonsPerCourse + l,
                                        QStringLiteral("Lesson %1").arg(lessonsPerCourse + 1 - l)};
        }
        bench::fillTableFile(f->courses, tables::courses(), {field::Course_Number, field::Course_Name}, courses);
        bench::fillTableFile(f->lessons, tables::lessons(),
                             {field::Course_Number, field::Lesson_Number, field::Lesson_Title}, lessons);
        return true;
    }();
    return files;
}

void TreeRead(benchmark::State &state)
{
    const TreeFiles &files = treeFiles();
    for (auto _ : state) {
        // Ordered and linked as the results data module sets them up.
        Table courses, lessons;
        // The course DataSource is set as the lessons' master on Course_Number before either table
        // opens, so each lesson read follows the current course.
        DataSource courseSource(&courses);
        courses.setTableName(files.courses);
        courses.setIndexName(QStringLiteral("Course_Name"));
        lessons.setTableName(files.lessons);
        lessons.setIndexFieldNames(field::Course_Number);
        lessons.setMasterSource(&courseSource, field::Course_Number);
        courses.open();
        lessons.open();
        // readCourseTree is given a callback that ignores its int argument.
        QList<session::CourseNode> tree = session::readCourseTree(courses, lessons, [](int) {});
        session::sortCourseTree(tree);
        benchmark::DoNotOptimize(tree);
    }
}
// Five repetitions, with only their aggregates reported.
BENCHMARK(TreeRead)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Read-only pass over every row. Columns 0 and 1 are read through DoNotOptimize so that the reads
// stay in the benchmark, and the rows are counted.
int readRows(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        benchmark::DoNotOptimize(sqlite3_column_double(st, 0));
        benchmark::DoNotOptimize(sqlite3_column_text(st, 1));
        ++rows;
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

// The baseline for TreeRead: the same two files read in stored order, with no index, no master
// link and no sort.
void TreeRawSql(benchmark::State &state)
{
    const TreeFiles &files = treeFiles();
    for (auto _ : state) {
        benchmark::DoNotOptimize(readRows(files.courses, "SELECT Course_Number, Course_Name FROM data"));
        benchmark::DoNotOptimize(readRows(files.lessons, "SELECT Course_Number, Lesson_Title FROM data"));
    }
}
BENCHMARK(TreeRawSql)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
