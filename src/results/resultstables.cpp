#include "resultstables.h"

#include "resultfilters.h"
#include "base/messages.h"
#include "data/fieldnames.h"
#include "data/naming.h"
#include "data/paths.h"
#include "data/programvalues.h"
#include "data/table.h"
#include "data/tables.h"

namespace vordana::results {
namespace {

// The word results carry this name until they are pointed at a student's
// file; no file of that name is needed.
const QString noResultFile = data::tables::results().fileName;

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
    auto *s = new data::DataSource(table, table->parent());
    s->setObjectName(QString::fromLatin1(objectName));
    return s;
}

qint64 number(const data::Table *table, const QString &field)
{
    return qint64(table->asFloat(field));
}

} // namespace

ResultsTables::ResultsTables(QObject *parent) : QObject(parent)
{
    using namespace data;
    setObjectName(QStringLiteral("resultsTables"));
    wwDMRStudentTable = aliasTable(this, "wwDMRStudentTable", tables::students().fileName);
    wwDMRStudentDataSource = source(wwDMRStudentTable, "wwDMRStudentDataSource");
    wwDMRCourseMasterTable = aliasTable(this, "wwDMRCourseMasterTable", tables::courses().fileName);
    wwDMRCourseDataSource1 = source(wwDMRCourseMasterTable, "wwDMRCourseDataSource1");
    wwDMRCourseDetailTable = aliasTable(this, "wwDMRCourseDetailTable", tables::lessons().fileName);
    wwDMRCourseDataSource2 = source(wwDMRCourseDetailTable, "wwDMRCourseDataSource2");
    wwDMRResultsTable = aliasTable(this, "wwDMRResultsTable", noResultFile);
    wwDMRResultsDataSource = source(wwDMRResultsTable, "wwDMRResultsDataSource");
    wwDMRTestRsltTable = aliasTable(this, "wwDMRTestRsltTable", tables::testResults().fileName);
    wwDMRTestRsltDataSource = source(wwDMRTestRsltTable, "wwDMRTestRsltDataSource");
    wwDMRConfigTable = aliasTable(this, "wwDMRConfigTable", tables::config().fileName);
    wwDMRConfigDataSource = source(wwDMRConfigTable, "wwDMRConfigDataSource");

    wwDMRCourseMasterTable->setIndexName(QStringLiteral("Course_Name"));
    wwDMRCourseDetailTable->setIndexFieldNames(field::Course_Number);
    wwDMRCourseDetailTable->setMasterSource(wwDMRCourseDataSource1, field::Course_Number);

    connect(wwDMRStudentDataSource, &DataSource::dataChanged, this,
            [this] { wwDMRStudentDataSourceDataChange(); });
}

void ResultsTables::openAll()
{
    wwDMRConfigTable->open();
    wwDMRCourseMasterTable->open();
    wwDMRCourseDetailTable->open();
    wwDMRStudentTable->open();
    if (wwDMRResultsTable->tableName() != noResultFile)
        wwDMRResultsTable->open();
    wwDMRTestRsltTable->open();
}

void ResultsTables::closeAll()
{
    for (data::Table *t : {wwDMRConfigTable, wwDMRCourseMasterTable, wwDMRCourseDetailTable, wwDMRStudentTable,
                           wwDMRResultsTable, wwDMRTestRsltTable})
        t->close();
    applyFilters(false, false);
}

void ResultsTables::applyFilters(bool studentChosen, bool lessonChosen)
{
    const qint64 student = studentChosen ? number(wwDMRStudentTable, field::Student_Number) : 0;
    const qint64 lesson = lessonChosen ? number(wwDMRCourseDetailTable, field::Lesson_Number) : 0;
    const ResultFilters f = resultFilters(studentChosen, lessonChosen, student, lesson);
    for (auto [table, text] : {std::pair{wwDMRResultsTable, f.wordResults}, std::pair{wwDMRTestRsltTable, f.lessonResults}}) {
        table->setFiltered(false);
        table->setFilter(text);
        if (!text.isEmpty())
            table->setFiltered(true);
    }
}

void ResultsTables::wwDMRStudentDataSourceDataChange()
{
    if (!programValues().startupComplete)
        return;
    const QString fname = wwDMRStudentTable->isOpen() ? wwDMRStudentTable->asString(field::Result_Fname) : QString();
    // A stored name that is no plain file in results/ names no file.
    const QString file = data::naming::resultTableFile(programValues().rootDirectory, fname);
    if (file == wwDMRResultsTable->tableName())
        return;
    if (file.isEmpty()) {
        // Without a file of this student's, the words of the student chosen
        // before must not show under this one's name.
        pointResultsAt(noResultFile);
        return;
    }
    if (paths::fileExists(file)) {
        pointResultsAt(file);
        wwDMRResultsTable->open();
        return;
    }
    if (!Messages::askYesNo(Messages::Icon::Error,
                            QStringLiteral("Debugging Message. Click YES to Proceed. StudentsDataSourceChange - "
                                           "File Error: ") +
                                file + QStringLiteral(" does not exist. Create it now?"))) {
        pointResultsAt(noResultFile);
        return;
    }
    pointResultsAt(file);
    try {
        wwDMRResultsTable->createTable(data::tables::results());
        wwDMRResultsTable->open();
    } catch (...) {
        pointResultsAt(noResultFile);
        throw;
    }
}

void ResultsTables::pointResultsAt(const QString &file)
{
    wwDMRResultsTable->close();
    wwDMRResultsTable->setTableName(file);
}

} // namespace vordana::results
