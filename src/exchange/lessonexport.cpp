/*
 * Builds a lesson package. The course and lesson rows of the kept lessons are written to tables in
 * the export folder, each kept lesson's word table is copied beside them, the staged files are
 * zipped, and the archive is copied into the destination folder. Progress covers 0–50 while the
 * word tables are copied and 50–100 while the archive is written. The export folder is emptied
 * into the trash at the start and again after the package is copied, so an export that throws
 * leaves its staged files there until the next one.
 */
#include "lessonexport.h"

#include "entrynames.h"
#include "packagefiles.h"
#include "data/batch.h"
#include "data/fieldnames.h"
#include "data/naming.h"
#include "data/paths.h"
#include "data/table.h"
#include "data/tablecopy.h"
#include "data/tablelocation.h"
#include "data/tables.h"
#include "files/fileutils.h"
#include "files/zipapi.h"
#include "base/error.h"
#include "base/messages.h"

#include <QDir>
#include <QFileInfo>
#include <QVariantMap>

namespace vordana::exchange {
namespace {

using Record = QVariantMap;

// Only the layout's fields that the file also has are read. A table without a field gives records
// without that key, and writeAll then sets no value for it.
QList<Record> readAll(const QString &file, const data::TableDef &layout, const QString &order)
{
    data::Table t;
    t.setTableName(file);
    t.setIndexFieldNames(order);
    t.open();
    QList<Record> records;
    for (t.first(); !t.eof(); t.next()) {
        Record r;
        for (const data::FieldDef &f : layout.fields)
            if (t.definition().field(f.name))
                r.insert(f.name, t.value(f.name));
        records << r;
    }
    return records;
}

void writeAll(const QString &file, const data::TableDef &layout, const QList<Record> &records)
{
    data::Table t;
    t.setTableName(file);
    t.createTable(layout);
    t.open();
    // All rows go in inside one batch, which is committed only after the last row is posted; an
    // exception skips the commit.
    data::Batch batch(t);
    for (const Record &r : records) {
        t.append();
        for (auto it = r.cbegin(); it != r.cend(); ++it)
            t.setValue(it.key(), it.value());
        t.post();
    }
    batch.commit();
}

bool sameNumber(const Record &a, const Record &b)
{
    // Course numbers are compared as doubles, so 3 and 3.0 match whatever type each table stored
    // them in.
    return a.value(field::Course_Number).toDouble() == b.value(field::Course_Number).toDouble();
}

void copyReported(const QString &source, const QString &destination)
{
    // An empty source is reported like a failed copy, with the destination's path, and the export
    // goes on.
    if (source.isEmpty() || files::CopyOneFile(source, destination) != files::CopyResult::Copied)
        Messages::error(QStringLiteral("Error Copying File:") + destination);
}

} // namespace

QString LessonExport::exportLessons(const QList<LessonMark> &marks, const QString &destinationDir,
                                    const Progress &progress)
{
    const data::TableDef &courseLayout = data::tables::expCourses();
    const data::TableDef &lessonLayout = data::tables::expLessons();
    // Without libzip no package can be made: say so before anything is copied.
    files::requireLibzip();
    ClearDirectory(dirs_.exportFiles);
    // The folder is made again after the clear in case it did not exist.
    QDir().mkpath(dirs_.exportFiles);

    // Both tables are read in Course_Number order, and the loops below keep that order.
    QList<Record> courses = readAll(paths::find(paths::join(dirs_.root, data::tables::courses().fileName)),
                                    courseLayout, field::Course_Number);
    QList<Record> lessons = readAll(paths::find(paths::join(dirs_.root, data::tables::lessons().fileName)),
                                    lessonLayout, field::Course_Number);

    // Unticked lessons go: the first course of the node's name, the first
    // lesson of the node's title in it.
    for (const LessonMark &mark : marks) {
        if (mark.ticked)
            continue;
        const auto course = std::find_if(courses.cbegin(), courses.cend(), [&](const Record &c) {
            return c.value(field::Course_Name).toString() == mark.courseName;
        });
        if (course == courses.cend())
            continue;
        const auto lesson = std::find_if(lessons.cbegin(), lessons.cend(), [&](const Record &l) {
            return sameNumber(l, *course) && l.value(field::Lesson_Title).toString() == mark.lessonTitle;
        });
        // A mark whose course or lesson cannot be found changes nothing.
        if (lesson != lessons.cend())
            lessons.erase(lesson);
    }
    // Courses without lessons go, and lessons of no course, which no import
    // could place.
    courses.removeIf([&](const Record &c) {
        return std::none_of(lessons.cbegin(), lessons.cend(), [&](const Record &l) { return sameNumber(l, c); });
    });
    // Courses are pruned first, so this pass removes only lessons that have no course row at all.
    // For example, course 2 with every lesson unticked goes in the first pass, and a lesson
    // numbered 7 with no course 7 goes here.
    lessons.removeIf([&](const Record &l) {
        return std::none_of(courses.cbegin(), courses.cend(), [&](const Record &c) { return sameNumber(l, c); });
    });

    writeAll(paths::join(dirs_.exportFiles, courseLayout.fileName), courseLayout, courses);
    writeAll(paths::join(dirs_.exportFiles, lessonLayout.fileName), lessonLayout, lessons);
    // Copying the word tables is the first half of the progress, writing
    // the archive the second.
    const auto report = [&progress](int percent) {
        if (progress)
            progress(percent);
    };
    // copied counts the lessons handled, so 4 lessons report 12, 25, 37 and 50. The division runs
    // only inside the loop, where lessons is not empty.
    int copied = 0;
    report(0);
    for (const Record &course : courses)
        for (const Record &lesson : lessons)
            if (sameNumber(lesson, course)) {
                copyWordFiles(course.value(field::Course_Path).toString(),
                              lesson.value(field::Lesson_Fname).toString());
                report(int(++copied * 50 / lessons.size()));
            }

    const QString staged = paths::join(dirs_.exportFiles, packageFileName);
    // An archive percentage p becomes 50 + p/2: 0 gives 50, 51 gives 75, 100 gives 100.
    writeZip(staged, dirs_.exportFiles, filesMatching(dirs_.exportFiles, packagePatterns),
             [&report](int percent) { report(50 + percent / 2); });

    if (!QDir().mkpath(destinationDir))
        throw Error(QStringLiteral("The folder %1 cannot be created. Choose another destination path.")
                        .arg(destinationDir));
    const QString package = paths::join(destinationDir, packageFileName);
    if (files::CopyOneFile(staged, package) != files::CopyResult::Copied)
        throw Error(QStringLiteral("The package cannot be copied to %1. Check that the folder is writable and "
                                   "that a package there is not write-protected, or choose another destination "
                                   "path.")
                        .arg(destinationDir));
    // The staging folder is cleared only after the package has reached the destination; the
    // returned path is the copy in the destination.
    ClearDirectory(dirs_.exportFiles);
    return package;
}

void LessonExport::copyWordFiles(const QString &coursePath, const QString &lessonFname)
{
    // Course path "French" with lesson "L1" gives "French/L1", which is placed below the export
    // folder.
    const QString relative = paths::join(coursePath, lessonFname);
    const QString destination = paths::join(dirs_.exportFiles, relative);
    const QString source = data::naming::wordTableFile(dirs_.root, coursePath, lessonFname);
    // A stored name that is not a plain name would place the file elsewhere
    // in the package, or outside the export folder.
    if (!isPlainCoursePath(coursePath) || !isPlainLessonFname(lessonFname) || source.isEmpty()) {
        Messages::error(QStringLiteral("Error Copying File:") + destination);
        return;
    }
    // Creates the course's subfolder in the export folder before anything is copied into it.
    QDir().mkpath(QFileInfo(destination).path());
    const data::TableLocation table = data::locateTable(QString(), source);
    // A table on a server is written out as a table file, and the memo step below is skipped for
    // it.
    if (table.onServer()) {
        // A package carries table files, whichever store the tables live in.
        try {
            data::copyTable(table, data::tableFileAt(destination));
        } catch (const Error &e) {
            Messages::error(QStringLiteral("Error Copying File:") + destination + QStringLiteral("\n\n") + e.text());
        }
        return;
    }
    // Otherwise the file is copied as it is; a failure is reported, and the export goes on with
    // the other lessons.
    copyReported(paths::find(source), destination);
    // Memo files exist only beside tables of older installations.
    const QString memo = paths::find(withExtension(source, QStringLiteral(".MB")));
    // The memo file is copied only when one lies beside the source, and it takes the destination's
    // name with the .MB extension.
    if (paths::fileExists(memo))
        copyReported(memo, withExtension(destination, QStringLiteral(".MB")));
}

} // namespace vordana::exchange
