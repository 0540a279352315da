#include "lessonimport.h"

#include "entrynames.h"
#include "packagefiles.h"
#include "data/batch.h"
#include "data/foldersync.h"
#include "data/fieldnames.h"
#include "data/naming.h"
#include "data/paths.h"
#include "data/table.h"
#include "data/tablecopy.h"
#include "data/tablelocation.h"
#include "data/tables.h"
#include "data/tablesnapshot.h"
#include "data/textcut.h"
#include "files/fileutils.h"
#include "files/zipapi.h"
#include "session/lessonlanguage.h"
#include "base/error.h"
#include "base/messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QVariantMap>

#include <limits>


namespace vordana::exchange {
namespace {

using Record = QVariantMap;

const QStringList courseFieldsTaken = {field::Course_Name,         field::Course_Author_Name,
                                       field::Course_Author_Date,  field::Course_Grade_Level,
                                       field::Course_Edit_Password, field::Course_Path,
                                       field::Course_Comment,      field::Date};
const QStringList lessonFieldsTaken = {field::Lesson_Title,      field::Lesson_Fname, field::Lesson_SubGradeLevel,
                                       field::Lesson_Path,       field::Lesson_Dictator, field::BackGround_Number,
                                       field::TextToSpeech,      field::FontColor,    field::FontColorMiddle,
                                       field::AgentCharacter,    field::Creation_Date, field::Due_Date};
const QString nothingImported = QStringLiteral(" Nothing was imported.");

// A package that is refused before anything is merged.
class Refusal : public Error {
public:
    using Error::Error;
};

struct PackageCourse {
    Record fields;
    QList<Record> lessons;
};

// What the merge stored or made, to be taken back in reverse order if it
// fails: the files and folders it made or replaced, and a table file it
// already committed (the records of a table not yet committed go back with
// its batch).
class Journal {
public:
    // undo throws vordana::Error when it cannot take back its step.
    void add(std::function<void()> undo) { undo_ << std::move(undo); }

    // Takes back every step it can; returns why each other step could not be.
    QStringList rollBack()
    {
        QStringList left;
        for (auto it = undo_.crbegin(); it != undo_.crend(); ++it) {
            try {
                (*it)();
            } catch (const Error &e) {
                left << e.text();
            } catch (const std::exception &e) {
                left << QString::fromLocal8Bit(e.what());
            }
        }
        undo_.clear();
        return left;
    }

private:
    QList<std::function<void()>> undo_;
};

Record currentValues(const data::Table &t, const QStringList &fields)
{
    Record r;
    for (const QString &f : fields)
        r.insert(f, t.value(f));
    return r;
}

void setValues(data::Table &t, const Record &r)
{
    for (auto it = r.cbegin(); it != r.cend(); ++it)
        t.setValue(it.key(), it.value());
}

QString sizeText(qint64 bytes)
{
    return QLocale().formattedDataSize(bytes);
}

// The most bytes one entry of a package may declare; a word table of
// thousands of words stays far below it.
constexpr qint64 packageEntryLimit = 256LL * 1024 * 1024;

// A package opened for unpacking: every entry checked before anything is
// written, then only the entries the import reads unpacked, each step
// checking first that the disk has room for them and their copies.
class PackageUnpacker {
public:
    PackageUnpacker(const QString &package, const QString &dir, qint64 freeBytes)
        : package_(package), dir_(dir), freeBytes_(freeBytes), zip_(package)
    {
        const UnpackPlan plan = planUnpack(zip_, packageEntryLimit);
        if (!plan.refusedEntry.isEmpty())
            throw Refusal(QStringLiteral("The lesson package %1 holds the entry \"%2\", which cannot be unpacked "
                                         "safely: %3.%4 Ask the sender for a new package.")
                              .arg(package, plan.refusedEntry, plan.why, nothingImported));
        for (const PlannedEntry &e : plan.entries)
            if (!e.directory)
                files_ << e;
    }

    // Unpacks the entries whose paths (any letter case) are among paths.
    void unpack(const QStringList &paths, const Progress &progress)
    {
        QList<PlannedEntry> chosen;
        for (const PlannedEntry &e : std::as_const(files_))
            if (paths.contains(e.path, Qt::CaseInsensitive))
                chosen << e;
        unpacked_ << chosen;
        const std::optional<qint64> total = declaredTotal(unpacked_);
        // Room for the unpacked files and for their copies in the lessons folder.
        if (!total || *total > freeBytes_ / 2) {
            const qint64 needed = total && *total <= std::numeric_limits<qint64>::max() / 2
                                      ? 2 * *total
                                      : std::numeric_limits<qint64>::max();
            throw Refusal(QStringLiteral("The lesson package %1 needs %2 of free disk space to be imported, but "
                                         "only %3 are free.%4 Free some disk space and try again.")
                              .arg(package_, sizeText(needed), sizeText(freeBytes_), nothingImported));
        }
        qint64 size = 0;
        for (const PlannedEntry &e : std::as_const(chosen))
            size += e.size;
        qint64 done = 0;
        for (const PlannedEntry &e : std::as_const(chosen)) {
            const QString target = paths::join(dir_, e.path);
            if (!QDir().mkpath(QFileInfo(target).path()))
                throw Refusal(QStringLiteral("The lesson package %1 cannot be unpacked: the folder of \"%2\" cannot "
                                             "be made.%3")
                                  .arg(package_, e.path, nothingImported));
            zip_.extract(e.index, target, [&](qint64 n) {
                done += n;
                if (progress && size > 0)
                    progress(int(done * 100 / size));
            });
        }
    }

private:
    QString package_;
    QString dir_;
    qint64 freeBytes_;
    ZipReader zip_;
    QList<PlannedEntry> files_;
    QList<PlannedEntry> unpacked_;
};

// The files of the package the import reads besides the exchange tables:
// each lesson's word table in its course's folder, and its memo file.
QStringList wordTableFiles(const QList<PackageCourse> &courses)
{
    QStringList files;
    for (const PackageCourse &c : courses)
        for (const Record &l : c.lessons) {
            const QString words = paths::join(c.fields.value(field::Course_Path).toString(),
                                              l.value(field::Lesson_Fname).toString());
            files << words << withExtension(words, QStringLiteral(".mb"));
        }
    return files;
}

// Opens a table file of the package as an outside file and checks that it
// has the fields the import reads; name is the file's name in the package.
void openChecked(data::Table &t, const QString &file, const QString &name, const data::TableDef &layout)
{
    const auto refuse = [&name](const QString &why) {
        throw Refusal(QStringLiteral("The lesson package holds %1, which %2.%3 Ask the sender for a new package.")
                          .arg(name, why, nothingImported));
    };
    t.setTrust(data::Trust::Outside);
    t.setTableName(file);
    try {
        t.open();
    } catch (const Error &) {
        refuse(QStringLiteral("is not a table of this program or is damaged"));
    }
    for (const data::FieldDef &f : layout.fields)
        if (!t.definition().field(f.name) && f.name != field::Language)
            refuse(QStringLiteral("has no field %1").arg(f.name));
}

// A package from an installation without languages has no Language field:
// its lessons are English. A value that is not a plain language tag names
// no voice and reads as English too.
Record withLanguage(Record lesson, const data::Table &t)
{
    const QString language = t.definition().field(field::Language) ? t.asString(field::Language) : QString();
    lesson.insert(field::Language, session::languageFromOutside(language));
    return lesson;
}

QList<PackageCourse> readPackage(const QString &dir, const QString &package)
{
    const QString courseFile = paths::find(paths::join(dir, data::tables::expCourses().fileName));
    const QString lessonFile = paths::find(paths::join(dir, data::tables::expLessons().fileName));
    if (!paths::fileExists(courseFile) || !paths::fileExists(lessonFile))
        throw Refusal(QStringLiteral("The file %1 holds no course table (ExpCourses.db) or no lesson table "
                                     "(ExpLessons.db), so it is not a lesson package.%2 Choose another file.")
                          .arg(package, nothingImported));
    data::Table courses, lessons;
    courses.setIndexFieldNames(field::Course_Number);
    lessons.setIndexFieldNames(field::Course_Number);
    openChecked(courses, courseFile, data::tables::expCourses().fileName, data::tables::expCourses());
    openChecked(lessons, lessonFile, data::tables::expLessons().fileName, data::tables::expLessons());
    QList<PackageCourse> out;
    for (courses.first(); !courses.eof(); courses.next()) {
        PackageCourse c{currentValues(courses, courseFieldsTaken), {}};
        const double number = courses.asFloat(field::Course_Number);
        for (lessons.first(); !lessons.eof(); lessons.next())
            if (lessons.asFloat(field::Course_Number) == number)
                c.lessons << withLanguage(currentValues(lessons, lessonFieldsTaken), lessons);
        out << c;
    }
    return out;
}

// Every name that will name a file is checked again, and every word table
// the package brings must be a word table of this program.
void checkPackage(const QList<PackageCourse> &courses, const QString &dir)
{
    const auto refuse = [](const QString &what, const QString &name, const QString &owner) {
        throw Refusal(QStringLiteral("The lesson package names the %1 \"%2\" for \"%3\", which is not a plain "
                                     "name.%4 Ask the sender for a new package.")
                          .arg(what, name, owner, nothingImported));
    };
    for (const PackageCourse &c : courses) {
        const QString coursePath = c.fields.value(field::Course_Path).toString();
        if (!isPlainCoursePath(coursePath))
            refuse(QStringLiteral("folder"), coursePath, c.fields.value(field::Course_Name).toString());
        for (const Record &l : c.lessons) {
            const QString fname = l.value(field::Lesson_Fname).toString();
            if (!isPlainLessonFname(fname))
                refuse(QStringLiteral("file"), fname, l.value(field::Lesson_Title).toString());
            const QString name = paths::join(coursePath, fname);
            const QString words = paths::find(paths::join(dir, name));
            if (paths::fileExists(words)) {
                data::Table t;
                openChecked(t, words, name, data::tables::words());
            }
        }
    }
}

// Merges the checked package into the installation's tables and lessons
// folder, all of it or nothing. The records of each table are one batch;
// the word files are copied as the lessons are merged, and the journal notes
// how to take back each. The two tables are committed last, courses first
// (a lesson never names a course the file lacks): should the lesson table
// then fail, the course table is put back from a copy taken before the
// merge wrote anything, while both files were held against other writers.
class Merge {
public:
    Merge(const ExchangeDirectories &dirs, const QString &source, const QString &backups, Journal &journal)
        : dirs_(dirs), source_(source), backups_(backups), journal_(journal)
    {
        courses_.setTableName(paths::find(paths::join(dirs.root, data::tables::courses().fileName)));
        lessons_.setTableName(paths::find(paths::join(dirs.root, data::tables::lessons().fileName)));
        lessons_.setLayout(data::tables::lessons());
        courses_.setIndexFieldNames(field::Course_Number);
        lessons_.setIndexFieldNames(field::Course_Number);
        courses_.open();
        lessons_.open();
    }

    // Calls done after each lesson with the number of lessons merged.
    // Courses are kept before lessons, so that a lesson never names a
    // course the file does not hold.
    void run(const QList<PackageCourse> &package, const std::function<void(int)> &done)
    {
        data::Batch courseChanges(courses_);
        data::Batch lessonChanges(lessons_);
        const data::TableSnapshot coursesBefore(
            courses_.filePath(), paths::join(backups_, QStringLiteral("before-") + data::tables::courses().fileName));
        for (const PackageCourse &c : package)
            mergeCourse(c, done);
        courseChanges.commit();
        journal_.add([coursesBefore] { coursesBefore.restore(); });
        lessonChanges.commit();
    }

private:
    void mergeCourse(const PackageCourse &c, const std::function<void(int)> &done)
    {
        const QString name = c.fields.value(field::Course_Name).toString();
        if (courses_.locate({field::Course_Name}, {name})) {
            if (Messages::askYesNo(Messages::Icon::Error, QStringLiteral("Course already Exists:") + name +
                                                              QStringLiteral(" Overwrite?"))) {
                courses_.edit();
                setValues(courses_, c.fields);
                courses_.post();
            }
        } else {
            courses_.append();
            setValues(courses_, c.fields);
            courses_.post();
        }
        const double target = courses_.asFloat(field::Course_Number);
        const QString targetPath = courses_.asString(field::Course_Path);
        const QString packagePath = c.fields.value(field::Course_Path).toString();
        for (const Record &l : c.lessons) {
            mergeLesson(l, target, targetPath, packagePath);
            done(++merged_);
        }
    }

    void mergeLesson(const Record &l, double course, const QString &targetPath, const QString &packagePath)
    {
        const QString title = l.value(field::Lesson_Title).toString();
        const QString fname = l.value(field::Lesson_Fname).toString();
        if (lessons_.locate({field::Course_Number, field::Lesson_Title}, {course, title})) {
            if (!Messages::askYesNo(Messages::Icon::Error,
                                    QStringLiteral("Lesson already Exists:") + title + QStringLiteral(" Overwrite?")))
                return;
            const QString own = unusedFname(course, targetPath, fname, lessons_.asFloat(field::Lesson_Number));
            lessons_.edit();
            setLesson(l, course, own);
            copyWordFiles(targetPath, packagePath, fname, own);
            lessons_.post();
        } else {
            const QString own = unusedFname(course, targetPath, fname, -1);
            lessons_.append();
            setLesson(l, course, own);
            copyWordFiles(targetPath, packagePath, fname, own);
            lessons_.post();
        }
    }

    // The word table name for a lesson of the course: the package's, unless
    // another lesson of the course already uses it (a package must not
    // replace another lesson's words without a question); then the name with
    // a number added that neither a lesson nor a file there uses.
    QString unusedFname(double course, const QString &coursePath, const QString &fname, double ownNumber)
    {
        QStringList taken; // read through the merge's cursor: it sees the lessons merged so far
        for (const QStringList &row :
             lessons_.readAll({field::Course_Number, field::Lesson_Number, field::Lesson_Fname}))
            if (row.at(0).toDouble() == course && row.at(1).toDouble() != ownNumber)
                taken << row.at(2).toLower();
        if (!taken.contains(fname.toLower()))
            return fname;
        const QString stem = withExtension(fname, QString());
        const QString extension = fname.mid(stem.size());
        const int width = data::tables::lessons().field(field::Lesson_Fname)->size;
        for (int n = 2;; ++n) {
            const QString suffix = QStringLiteral(" %1").arg(n) + extension;
            const QString candidate = data::cutToWidth(stem, width - int(suffix.size())) + suffix;
            if (!taken.contains(candidate.toLower()) &&
                !data::tableExists(QString(), data::naming::wordTableFile(dirs_.root, coursePath, candidate)))
                return candidate;
        }
    }

    void setLesson(const Record &l, double course, const QString &fname)
    {
        lessons_.setFloat(field::Course_Number, course);
        setValues(lessons_, l);
        lessons_.setString(field::Lesson_Fname, fname);
    }

    // The word table lies in the package under the package course's folder
    // and goes to the folder of the course it was merged into.
    void copyWordFiles(const QString &targetPath, const QString &packagePath, const QString &packageFname,
                       const QString &fname)
    {
        const QString source = paths::find(paths::join(paths::join(source_, packagePath), packageFname));
        const QString destination = data::naming::wordTableFile(dirs_.root, targetPath, fname);
        if (destination.isEmpty()) {
            Messages::error(QStringLiteral("Error Copying File:") + paths::join(paths::join(dirs_.lessons, targetPath),
                                                                                 fname));
            return;
        }
        makeDirectory(paths::withTrailingSlash(QFileInfo(destination).path()));
        copyOne(source, paths::find(destination), Kind::Table);
        const QString memo = paths::find(withExtension(source, QStringLiteral(".mb")));
        if (paths::fileExists(memo) && !data::locateTable(QString(), destination).onServer())
            copyOne(memo, paths::find(withExtension(destination, QStringLiteral(".mb"))), Kind::Memo);
    }

    void makeDirectory(const QString &dir)
    {
        QStringList missing;
        for (QString d = QFileInfo(dir).path(); !paths::dirExists(d) && d.size() > dirs_.root.size();
             d = QFileInfo(d).path())
            missing.prepend(paths::find(d));
        for (const QString &d : missing)
            journal_.add([d] {
                if (paths::dirExists(d) && !QDir().rmdir(d))
                    throw Error(QStringLiteral("the folder %1 was made and is still there").arg(d));
            });
        if (!missing.isEmpty())
            EnsureDirectory(dir);
    }

    // A word table, in a file or on the server, or the memo file kept
    // beside a table file of an older installation.
    enum class Kind { Table, Memo };

    // Files are copied byte for byte; a word table on the server is copied
    // from and to files through the table store.
    static bool present(bool onServer, const QString &path)
    {
        return onServer ? data::tableExists(QString(), path) : QFileInfo::exists(path);
    }
    static void copyFileTo(bool onServer, const QString &file, const QString &destination)
    {
        if (onServer)
            data::copyTable(data::tableFileAt(file), data::locateTable(QString(), destination));
        else if (files::CopyOneFile(file, destination) != files::CopyResult::Copied)
            throw Error(QStringLiteral("%1 cannot be copied to %2").arg(file, destination));
    }
    static void copyToFile(bool onServer, const QString &source, const QString &file)
    {
        if (onServer)
            data::copyTable(data::locateTable(QString(), source), data::tableFileAt(file));
        else if (files::CopyOneFile(source, file) != files::CopyResult::Copied)
            throw Error(QStringLiteral("%1 cannot be copied to %2").arg(source, file));
    }
    static void remove(bool onServer, const QString &path)
    {
        if (onServer)
            data::removeTable(path);
        else if (QFileInfo::exists(path) && !QFile::remove(path))
            throw Error(QStringLiteral("%1 was copied and is still there").arg(path));
    }

    // Copies one table or memo over the installation's; one it replaces is
    // kept aside first, so a failed merge can put it back. A file the
    // package lacks is reported and the lesson stored all the same; a
    // destination that cannot be written stops the merge.
    void copyOne(const QString &source, const QString &destination, Kind kind)
    {
        if (!QFileInfo(source).isFile()) {
            Messages::error(QStringLiteral("Error Copying File:") + destination);
            return;
        }
        const bool onServer = kind == Kind::Table && data::locateTable(QString(), destination).onServer();
        const bool replacing = present(onServer, destination);
        const QString backup = paths::join(backups_, QString::number(++copies_));
        try {
            if (replacing)
                copyToFile(onServer, destination, backup);
            copyFileTo(onServer, source, destination);
        } catch (const Error &e) {
            throw Error(QStringLiteral("Error Copying File:%1 (it cannot be written: %2) Check that the disk is "
                                       "writable and not full, and that nothing else has this name.")
                            .arg(destination, e.text()));
        }
        if (replacing)
            journal_.add([onServer, backup, destination] {
                try {
                    copyFileTo(onServer, backup, destination);
                } catch (const Error &) {
                    throw Error(QStringLiteral("%1 could not be put back (its earlier copy is %2)")
                                    .arg(destination, backup));
                }
            });
        else
            journal_.add([onServer, destination] { remove(onServer, destination); });
        if (!onServer)
            data::syncFolder(QFileInfo(destination).path());
    }

    const ExchangeDirectories &dirs_;
    QString source_;
    QString backups_;
    Journal &journal_;
    data::Table courses_;
    data::Table lessons_;
    int copies_ = 0;
    int merged_ = 0;
};

qint64 bytesFree(const QString &dir)
{
    return QStorageInfo(dir).bytesAvailable();
}

} // namespace

LessonImport::LessonImport(const ExchangeDirectories &dirs, FreeSpace freeSpace)
    : dirs_(dirs), freeSpace_(freeSpace ? std::move(freeSpace) : FreeSpace(bytesFree))
{
}

LessonImport::Outcome LessonImport::importPackage(const QString &packageFile, const Progress &progress)
{
    if (!QFileInfo(packageFile).isFile()) {
        Messages::information(QStringLiteral("Unable to access import file."));
        return Outcome::FileMissing;
    }

    // Unpacking is the first half of the progress, merging the second.
    const auto report = [&progress](int percent) {
        if (progress)
            progress(percent);
    };

    report(0);
    // Unpacked and checked beside the import folder, which keeps the last
    // package until this one has passed every check.
    QTemporaryDir staging(paths::join(dirs_.root, QStringLiteral(".ImportFiles-XXXXXX")));
    QList<PackageCourse> package;
    try {
        if (!files::libzip())
            throw Refusal(files::zipMissingText() + nothingImported);
        if (!staging.isValid())
            throw Refusal(QStringLiteral("The lesson package cannot be unpacked: %1 is not writable.%2")
                              .arg(dirs_.root, nothingImported));
        // The exchange tables first: they tell which word tables the import
        // reads. Entries no lesson uses are never unpacked.
        PackageUnpacker unpacker(packageFile, staging.path(), freeSpace_(dirs_.root));
        const QString courses = data::tables::expCourses().fileName;
        const QString lessons = data::tables::expLessons().fileName;
        unpacker.unpack({courses, lessons, withExtension(courses, QStringLiteral(".mb")),
                         withExtension(lessons, QStringLiteral(".mb"))},
                        {});
        package = readPackage(staging.path(), packageFile);
        unpacker.unpack(wordTableFiles(package), [&report](int percent) { report(percent / 2); });
        checkPackage(package, staging.path());
    } catch (const Refusal &e) {
        Messages::error(e.text());
        return Outcome::Refused;
    } catch (const Error &e) {
        Messages::error(e.text() + nothingImported + QStringLiteral(" Choose another file, or ask the sender for a "
                                                                   "new package."));
        return Outcome::Refused;
    }

    // The checked package becomes the import folder's content.
    QString source = staging.path();
    ClearDirectory(dirs_.importFiles);
    const QString importFiles = paths::find(dirs_.importFiles);
    if ((!QFileInfo::exists(importFiles) || QDir().rmdir(importFiles)) && QDir().rename(staging.path(), importFiles)) {
        staging.setAutoRemove(false);
        source = importFiles;
        data::syncFolder(QFileInfo(importFiles).path());
    } else {
        QDir().mkpath(importFiles);
    }

    QTemporaryDir backups(paths::join(dirs_.root, QStringLiteral(".ImportBackup-XXXXXX")));
    Journal journal;
    try {
        if (!backups.isValid())
            throw Error(QStringLiteral("%1 is not writable.").arg(dirs_.root));
        Merge merge(dirs_, source, backups.path(), journal);
        int lessons = 0;
        for (const PackageCourse &c : package)
            lessons += int(c.lessons.size());
        merge.run(package, [&](int merged) { report(50 + merged * 50 / lessons); });
        report(100);
    } catch (const std::exception &e) {
        const QStringList left = journal.rollBack();
        const QString why = dynamic_cast<const Error *>(&e) ? static_cast<const Error &>(e).text()
                                                             : QString::fromLocal8Bit(e.what());
        if (left.isEmpty()) {
            Messages::error(QStringLiteral("The import stopped: %1 The courses, lessons and word files it had "
                                           "added or changed are as they were before. Mend the cause and import "
                                           "the package again.")
                                .arg(why));
        } else {
            // The copies kept aside stay, for whoever mends it by hand.
            backups.setAutoRemove(false);
            Messages::error(QStringLiteral("The import stopped: %1 Not everything it had changed could be put "
                                           "back: %2. Ask the person who looks after this computer to restore "
                                           "these files from a backup before the next import.")
                                .arg(why, left.join(QStringLiteral("; "))));
        }
        return Outcome::Failed;
    }
    return Outcome::Imported;
}

} // namespace vordana::exchange
