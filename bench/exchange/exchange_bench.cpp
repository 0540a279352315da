// A lesson package of 500 lessons of 10 words each: exporting and importing
// it, beside `zip -9 -r` and `unzip` of the same files.
#include "exchange/lessonexport.h"
#include "exchange/lessonimport.h"
#include "data/naming.h"
#include "data/table.h"
#include "data/tablefile.h"
#include "data/tables.h"
#include "base/messages.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vordana;

namespace {

// 10 courses of 50 lessons make the 500 lessons, and 10 words each make 5,000 words.
constexpr int courseCount = 10;
constexpr int lessonsPerCourse = 50;
constexpr int wordsPerLesson = 10;

// Answers every question Yes and shows nothing.
class QuietMessages final : public Messages {
protected:
    // A question offering only Ok is answered Ok and any other Yes, so no dialog halts a timed
    // run.
    Answer ask(Icon, const QString &, Buttons buttons) override
    {
        return buttons == Buttons::Ok ? Answer::Ok : Answer::Yes;
    }
};

// Creates just the courses and lessons tables, each under its own file name in root.
void makeTables(const QString &root)
{
    QDir().mkpath(root);
    for (const data::TableDef *def : {&data::tables::courses(), &data::tables::lessons()})
        data::createTableFile(QDir(root).filePath(def->fileName), *def);
}

// The sending school, its package, and the package unpacked as plain files.
struct Fixture {
    // Holds every file of the run; the Fixture is static, so it lasts until the program ends.
    QTemporaryDir dir;
    QString sender, package, unpacked;

    Fixture()
    {
        // Points the user's data location into the temporary directory, so whatever the program
        // writes there stays inside the run.
        qputenv("XDG_DATA_HOME", dir.filePath("data").toUtf8());
        // Static, so the pointer handed to install stays valid after the constructor returns.
        static QuietMessages quiet;
        Messages::install(&quiet);
        sender = dir.filePath("sender/");
        makeTables(sender);
        data::Table courses, lessons;
        courses.setTableName(sender + "Courses.DB");
        lessons.setTableName(sender + "LESSONS.DB");
        courses.open();
        lessons.open();
        for (int c = 0; c < courseCount; ++c) {
            const QString name = QStringLiteral("Grade %1").arg(c + 1);
            courses.append();
            courses.setString("Course_Name", name);
            courses.setString("Course_Path", data::naming::coursePathFor(name));
            courses.post();
            QDir().mkpath(sender + "lessons/" + name);
            for (int l = 0; l < lessonsPerCourse; ++l) {
                const QString title = QStringLiteral("Week %1").arg(l + 1);
                lessons.append();
                // Takes the number of the course record just posted, tying each lesson to its
                // course.
                lessons.setFloat("Course_Number", courses.asFloat("Course_Number"));
                lessons.setString("Lesson_Title", title);
                lessons.setString("Lesson_Fname", data::naming::lessonFnameFor(title));
                lessons.post();
                // The file name comes from the same lessonFnameFor as Lesson_Fname, so each lesson
                // record names its own word file.
                writeWords(sender + "lessons/" + name + "/" + data::naming::lessonFnameFor(title), c, l);
            }
        }
        package = exchange::LessonExport(exchange::ExchangeDirectories::under(sender))
                      .exportLessons({}, dir.filePath("stick"), {});
        unpacked = dir.filePath("unpacked");
        // Unpacking the package gives ZipCommand exactly the files the package holds.
        QProcess::execute("unzip", {"-q", "-o", package, "-d", unpacked});
    }

    // A word table written in one transaction, so the set-up stays short.
    static void writeWords(const QString &file, int course, int lesson)
    {
        data::createTableFile(file, data::tables::words());
        data::Connection db;
        data::openTableFile(db, file, data::Trust::Own);
        db.exec("BEGIN");
        for (int w = 0; w < wordsPerLesson; ++w)
            db.exec(QStringLiteral("INSERT INTO data(\"Word\", \"Sentence\", \"Show_Alphabet\", _position) "
                                   "VALUES('word%1x%2x%3', 'A sentence that uses word %3 of lesson %2.', 'T', %3)")
                        .arg(course)
                        .arg(lesson)
                        .arg(w + 1));
        db.exec("COMMIT");
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void ExportPackage(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state)
        exchange::LessonExport(exchange::ExchangeDirectories::under(f.sender))
            .exportLessons({}, f.dir.filePath("stick"), {});
}
BENCHMARK(ExportPackage)->Unit(benchmark::kMillisecond)->Iterations(5);

void ZipCommand(benchmark::State &state)
{
    Fixture &f = fixture();
    const QString archive = f.dir.filePath("zip-command.zip");
    for (auto _ : state) {
        // Removing the old archive makes zip build a new one rather than update an existing one.
        QFile::remove(archive);
        QProcess zip;
        zip.setWorkingDirectory(f.unpacked);
        zip.start("zip", {"-9", "-r", "-q", archive, "."});
        // -1 waits with no time limit.
        zip.waitForFinished(-1);
    }
}
BENCHMARK(ZipCommand)->Unit(benchmark::kMillisecond)->Iterations(5);

void ImportPackage(benchmark::State &state)
{
    Fixture &f = fixture();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new receiving school per iteration, with the trailing slash ExchangeDirectories::under
        // is given elsewhere too, so every import lands on empty tables.
        const QString receiver = f.dir.filePath(QStringLiteral("receiver%1/").arg(++n));
        makeTables(receiver);
        state.ResumeTiming();
        exchange::LessonImport(exchange::ExchangeDirectories::under(receiver)).importPackage(f.package, {});
    }
}
BENCHMARK(ImportPackage)->Unit(benchmark::kMillisecond)->Iterations(3);

void UnzipCommand(benchmark::State &state)
{
    Fixture &f = fixture();
    int n = 0;
    for (auto _ : state)
        QProcess::execute("unzip", {"-q", "-o", f.package, "-d", f.dir.filePath(QStringLiteral("unzip%1").arg(++n))});
}
BENCHMARK(UnzipCommand)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
