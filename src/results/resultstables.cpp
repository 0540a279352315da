/*
 * Owns separate table objects over the student, course, lesson, result and configuration files,
 * and keeps the word-result table pointed at the current student's own result file. The
 * constructor links lessons to the current course and watches the student source; studentChanged
 * then closes and renames the word-result table, opening it only when its file exists or is
 * created on request. openAll and closeAll bracket a window's use of the tables, and applyFilters
 * turns the current student and lesson numbers into filter texts through resultFilters.
 */
#include "resultstables.h"

#include "resultfilters.h"
#include "base/messages.h"
#include "data/fieldnames.h"
#include "data/naming.h"
#include "data/programvalues.h"
#include "data/table.h"
#include "data/tables.h"
#include "data/tablelocation.h"

namespace vordana::results {
namespace {

// The word results carry this name until they are pointed at a student's
// file; no file of that name is needed.
const QString noResultFile = data::tables::results().fileName;

// The owner deletes the table with itself; the table name is the file the table reads.
data::Table *aliasTable(QObject *owner, const char *objectName, const QString &file)
{
    auto *t = new data::Table(owner);
    t->setObjectName(QString::fromLatin1(objectName));
    t->setDatabaseName(QStringLiteral("lexhall"));
    t->setTableName(file);
    return t;
}

data::DataSource *source(data::Table *table, const char *objectName)
{
    // The source gets the table's parent, so source and table are deleted together with the owner.
    auto *s = new data::DataSource(table, table->parent());
    s->setObjectName(QString::fromLatin1(objectName));
    return s;
}

// Asked when the current student's word-result file is missing.
QString missingFileQuestion(const QString &file)
{
    return QStringLiteral("The word results file %1 of this student does not exist. Click Yes to create it now, "
                          "or No to see no word results for this student.")
        .arg(file);
}

qint64 number(const data::Table *table, const QString &field)
{
    // Stored as a float and truncated: 17.0 gives 17.
    return qint64(table->asFloat(field));
}

} // namespace

ResultsTables::ResultsTables(QObject *parent) : QObject(parent)
{
    using namespace data;
    setObjectName(QStringLiteral("resultsTables"));
    students_ = aliasTable(this, "students", tables::students().fileName);
    studentSource_ = source(students_, "studentSource");
    courses_ = aliasTable(this, "courses", tables::courses().fileName);
    courseSource_ = source(courses_, "courseSource");
    lessons_ = aliasTable(this, "lessons", tables::lessons().fileName);
    wordResults_ = aliasTable(this, "wordResults", noResultFile);
    wordResultSource_ = source(wordResults_, "wordResultSource");
    lessonResults_ = aliasTable(this, "lessonResults", tables::testResults().fileName);
    lessonResultSource_ = source(lessonResults_, "lessonResultSource");
    config_ = aliasTable(this, "config", tables::config().fileName);

    courses_->setIndexName(QStringLiteral("Course_Name"));
    lessons_->setIndexFieldNames(field::Course_Number);
    // Lessons are narrowed to the current course through Course_Number, so the lesson list follows
    // the course chosen.
    lessons_->setMasterSource(courseSource_, field::Course_Number);

    // Each data change of the student source runs studentChanged, which returns early when the
    // file stays the same.
    connect(studentSource_, &DataSource::dataChanged, this, [this] { studentChanged(); });
}

void ResultsTables::openAll()
{
    config_->open();
    courses_->open();
    lessons_->open();
    students_->open();
    // The placeholder name has no file to open, so the word results stay closed until a student's
    // file is named.
    if (wordResults_->tableName() != noResultFile)
        wordResults_->open();
    lessonResults_->open();
}

void ResultsTables::closeAll()
{
    for (data::Table *t : {config_, courses_, lessons_, students_,
                           wordResults_, lessonResults_})
        t->close();
    // Clearing both filters lets the next opening start unfiltered.
    applyFilters(false, false);
}

void ResultsTables::applyFilters(bool studentChosen, bool lessonChosen)
{
    const qint64 student = studentChosen ? number(students_, field::Student_Number) : 0;
    const qint64 lesson = lessonChosen ? number(lessons_, field::Lesson_Number) : 0;
    const ResultFilters f = resultFilters(studentChosen, lessonChosen, student, lesson);
    for (auto [table, text] : {std::pair{wordResults_, f.wordResults}, std::pair{lessonResults_, f.lessonResults}}) {
        // Filtering goes off before the text changes and back on only for a non-empty text, so an
        // empty text leaves the table unfiltered.
        table->setFiltered(false);
        table->setFilter(text);
        if (!text.isEmpty())
            table->setFiltered(true);
    }
}

void ResultsTables::studentChanged()
{
    // Changes during start-up leave the word results as they are.
    if (!programValues().startupComplete)
        return;
    const QString fname = students_->isOpen() ? students_->asString(field::Result_Fname) : QString();
    // A stored name that is no plain file in results/ names no file.
    const QString file = data::naming::resultTableFile(programValues().rootDirectory, fname);
    // The same file again: the open table is not closed and reopened.
    if (file == wordResults_->tableName())
        return;
    if (file.isEmpty()) {
        // Without a file of this student's, the words of the student chosen
        // before must not show under this one's name.
        pointResultsAt(noResultFile);
        return;
    }
    if (data::tableExists(QString(), file)) {
        pointResultsAt(file);
        wordResults_->open();
        return;
    }
    // No leaves the placeholder, so this student shows no word results rather than the last
    // student's.
    if (!Messages::askYesNo(Messages::Icon::Error, missingFileQuestion(file))) {
        pointResultsAt(noResultFile);
        return;
    }
    // The name is set before createTable so the file is made under this student's name; on any
    // failure the placeholder is restored and the exception goes on to the caller.
    pointResultsAt(file);
    try {
        wordResults_->createTable(data::tables::results());
        wordResults_->open();
    } catch (...) {
        pointResultsAt(noResultFile);
        throw;
    }
}

void ResultsTables::pointResultsAt(const QString &file)
{
    // Closing first keeps the table from staying open on one file while named after another.
    wordResults_->close();
    wordResults_->setTableName(file);
}

} // namespace vordana::results
