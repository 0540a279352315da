/*
 * Removes the current course together with its lessons and the word tables no other course uses.
 * If any step throws, that removal is undone. The constructor copies the current course's number,
 * name and folder, then sorts its word tables into local files and server tables. run() moves the
 * local files into a hidden holding folder and deletes the course and lesson records and the
 * server tables in one call. On any exception it returns the files and reopens the word table.
 * askAndRemoveCourse cancels pending edits, asks, runs the removal and reports an error.
 */
#include "courseremoval.h"

#include "data/currentlesson.h"
#include "data/fieldnames.h"
#include "data/jointdelete.h"
#include "data/naming.h"
#include "data/paths.h"
#include "data/programvalues.h"
#include "data/tablelocation.h"
#include "data/table.h"
#include "base/error.h"
#include "base/messages.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>

namespace vordana::authoring {
namespace {

// Every record of a table file, read through a cursor of its own so that
// the shared cursors do not move.
void readFile(const QString &file, const QStringList &fields, const std::function<void(const QStringList &)> &each)
{
    // A private Table opened on the file reads records without touching the lesson's shared
    // tables.
    data::Table t;
    t.setTableName(file);
    t.open();
    t.readEveryRecord(fields, each);
}

// Moves files into a hidden holding folder and back; whatever is still held
// when it ends is removed with the folder.
class HeldFiles {
public:
    // The template makes a uniquely named folder, starting with a dot, inside lessons/.
    explicit HeldFiles(const QString &lessonsDir)
        : dir_(paths::join(lessonsDir, QStringLiteral(".removing-XXXXXX")))
    {
        // Throwing here happens before any file has moved.
        if (!dir_.isValid())
            throw Error(QStringLiteral("No folder could be made in %1 (%2). Check that the "
                                       "disk is writable and not full.")
                            .arg(lessonsDir, dir_.errorString()));
    }
    void hold(const QString &file)
    {
        // Held files are named 0, 1, 2... in the order they were moved, so two word files with the
        // same name from different folders never clash.
        const QString held = dir_.filePath(QString::number(moved_.size()));
        if (!QFile::rename(file, held))
            throw Error(QStringLiteral("The word file %1 could not be moved. Check that it "
                                       "is not open elsewhere and that the disk is writable.")
                            .arg(file));
        // A file is recorded only after its rename succeeded, so giveBack moves back just the
        // files that actually moved.
        moved_.append({file, held});
    }
    void giveBack()
    {
        // When a file fails to go back, auto-removal is switched off, so the holding folder and
        // that file stay on disk.
        for (const auto &[file, held] : std::as_const(moved_))
            if (!QFile::rename(held, file))
                dir_.setAutoRemove(false); // a file that cannot go back is never lost
        moved_.clear();
    }

private:
    // On destruction the folder is removed with whatever it still holds, which after a successful
    // run are the removed course's word files.
    QTemporaryDir dir_;
    QList<std::pair<QString, QString>> moved_;
};

} // namespace

CourseRemoval::CourseRemoval(data::CurrentLesson &lesson) : lesson_(lesson)
{
    const data::Table *courses = lesson_.courses();
    // The course's number, name and folder are copied here, so a later cursor move does not change
    // what run() removes.
    courseNumber_ = courses->asFloat(field::Course_Number);
    courseName_ = courses->asString(field::Course_Name);
    coursePath_ = courses->asString(field::Course_Path);
    findWordFiles();
}

void CourseRemoval::findWordFiles()
{
    const QString root = programValues().rootDirectory;
    QHash<double, QString> pathOf; // every course's folder by its number
    readFile(lesson_.courses()->filePath(), {field::Course_Number, field::Course_Path},
             [&](const QStringList &c) {
                 pathOf.insert(c.at(0).toDouble(), c.at(1));
                 // Another course with the same non-blank folder, whatever its letter case, marks
                 // the folder as shared, and run() then leaves it in place.
                 if (c.at(0).toDouble() != courseNumber_ && !data::naming::isBlank(c.at(1)) &&
                     c.at(1).compare(coursePath_, Qt::CaseInsensitive) == 0)
                     folderShared_ = true;
             });
    // A table is known by where it lives, so two spellings of one name
    // are one table.
    const auto identity = [](const QString &table) {
        const data::TableLocation at = data::locateTable(QString(), table);
        return at.onServer() ? at.key : at.path;
    };
    QStringList own;
    QSet<QString> othersTables;
    readFile(lesson_.lessons()->filePath(), {field::Course_Number, field::Lesson_Fname},
             [&](const QStringList &l) {
                 const double course = l.at(0).toDouble();
                 // Each lesson's word table is located through its course's folder; an empty
                 // result means the lesson has no table to remove.
                 const QString table = data::naming::wordTableFile(root, pathOf.value(course), l.at(1));
                 if (course == courseNumber_) {
                     ++lessonCount_;
                     if (!table.isEmpty())
                         own << table;
                 } else if (!table.isEmpty()) {
                     othersTables.insert(identity(table));
                 }
             });
    QSet<QString> taken;
    for (const QString &table : std::as_const(own)) {
        const QString id = identity(table);
        // A table is skipped when another course's lesson uses it, when an earlier lesson of this
        // course already named it (two lessons on one table give one entry), or when it does not
        // exist.
        if (othersTables.contains(id) || taken.contains(id) || !data::tableExists(QString(), table))
            continue;
        taken.insert(id);
        // Server tables are deleted together with the records; local files are moved into holding,
        // by the path found whatever its letter case.
        if (data::locateTable(QString(), table).onServer())
            wordTables_ << table;
        else
            wordFiles_ << paths::find(table);
    }
}

QString CourseRemoval::question() const
{
    // One lesson reads "1 lesson"; three read "3 lessons".
    return QStringLiteral("Delete the course '%1' with its %2 %3 and their words?")
        .arg(courseName_)
        .arg(lessonCount_)
        .arg(lessonCount_ == 1 ? QStringLiteral("lesson") : QStringLiteral("lessons"));
}

void CourseRemoval::run()
{
    const QString root = programValues().rootDirectory;
    data::Table *courses = lesson_.courses();
    data::Table *lessons = lesson_.lessons();
    data::Table *words = lesson_.words();
    // The word table lets go of a table that is about to go.
    const auto sameAsWords = [words](const QString &table) {
        // A word table with no name never matches, so it is never closed here.
        return !words->tableName().isEmpty() && data::namesSameTable(table, words->tableName());
    };
    const bool wordsWereOpen = words->isOpen();
    const bool wordsOnRemoved = std::any_of(wordFiles_.cbegin(), wordFiles_.cend(), sameAsWords) ||
                                std::any_of(wordTables_.cbegin(), wordTables_.cend(), sameAsWords);
    // The word table is closed only when it is open and sits on a table being removed, so its file
    // can be moved; the catch block reopens it.
    if (wordsOnRemoved && wordsWereOpen)
        words->close();
    HeldFiles held(paths::join(root, QStringLiteral("lessons")));
    try {
        for (const QString &file : std::as_const(wordFiles_)) {
            // beforeStep is optional and is called before each file move and before the record
            // deletion.
            if (beforeStep)
                beforeStep(Step::MoveWordFile);
            held.hold(file);
        }
        // The records of both tables matching the course number, and the server word tables, are
        // deleted in this single call.
        data::deleteTogether({{courses->filePath(), field::Course_Number, courseNumber_},
                              {lessons->filePath(), field::Course_Number, courseNumber_}},
                             wordTables_, [this] {
                                 if (beforeStep)
                                     beforeStep(Step::DeleteRecords);
                             });
    } catch (...) {
        // Any exception returns the held files and reopens the word table, then rethrows, so the
        // caller gets the original error.
        held.giveBack();
        if (wordsOnRemoved && wordsWereOpen)
            words->open();
        throw;
    }
    // Stored: the held files go with their holding folder, and the course's
    // own folder when nothing is left in it.
    if (!folderShared_) {
        const QString dir = data::naming::courseDirectory(root, coursePath_);
        if (!data::naming::isBlank(coursePath_) && !dir.isEmpty())
            QDir().rmdir(paths::find(dir));
    }
    // The refresh runs only after a successful removal, so the course cursor leaves the deleted
    // record.
    courses->refresh();
}

bool askAndRemoveCourse(data::CurrentLesson &lesson)
{
    data::Table *courses = lesson.courses();
    // A pending edit or insert is cancelled first, so the course that gets removed is the one
    // stored.
    if (courses->state() != data::Table::State::Browse)
        courses->cancel();
    // A closed or empty table has no course to remove, and false is returned without asking.
    if (!courses->isOpen() || courses->isEmpty())
        return false;
    CourseRemoval removal(lesson);
    if (!Messages::askYesNo(Messages::Icon::Confirmation, removal.question()))
        return false;
    try {
        removal.run();
    } catch (const Error &e) {
        // The message adds that nothing changed, since run() undid its steps before rethrowing.
        Messages::error(e.text() + QStringLiteral("\n\nThe course, its lessons and their words are as they were."));
        // The refresh puts the cursor back on the stored records after the failed attempt.
        courses->refresh();
        return false;
    }
    return true;
}

} // namespace vordana::authoring
