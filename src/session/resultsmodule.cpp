/*
 * Creates the results module's course and lesson tables on the lexhall database, each with a data
 * source, and links them as master and detail. The lesson table is indexed on Course_Number and
 * follows the course source on that field, so moving through courses shows each course's lessons
 * in turn.
 */
#include "resultsmodule.h"
#include "data/fieldnames.h"

#include "data/table.h"

namespace vordana::session {
namespace {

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
    // Owned by the module, as its table is, rather than by the table.
    auto *s = new data::DataSource(table, table->parent());
    s->setObjectName(QString::fromLatin1(objectName));
    return s;
}

} // namespace

TDataModuleResults::TDataModuleResults(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DataModuleResults"));
    wwDMRCourseMasterTable = aliasTable(this, "wwDMRCourseMasterTable", QStringLiteral("Courses.DB"));
    wwDMRCourseDataSource1 = source(wwDMRCourseMasterTable, "wwDMRCourseDataSource1");
    wwDMRCourseDetailTable = aliasTable(this, "wwDMRCourseDetailTable", QStringLiteral("LESSONS.DB"));
    wwDMRCourseDataSource2 = source(wwDMRCourseDetailTable, "wwDMRCourseDataSource2");

    wwDMRCourseMasterTable->setIndexName(QStringLiteral("Course_Name"));
    wwDMRCourseDetailTable->setIndexFieldNames(field::Course_Number);
    wwDMRCourseDetailTable->setMasterSource(wwDMRCourseDataSource1, field::Course_Number);
}

} // namespace vordana::session
