#include "currentstudent.h"

#include "fieldnames.h"
#include "naming.h"
#include "paths.h"
#include "tablelocation.h"
#include "programvalues.h"
#include "tables.h"

namespace vordana::data {
namespace {
const QString noResultFile = tables::results().fileName;
} // namespace

CurrentStudent::CurrentStudent(TableRegistry &registry, QObject *parent) : QObject(parent), registry_(registry)
{
    connect(registry_.source(SharedTable::LoginStudent), &DataSource::dataChanged, this,
            [this] { followStudent(); });
}

StudentDisplay CurrentStudent::display() const
{
    Table *logged = student();
    if (!logged->isOpen() || logged->isEmpty())
        return {};
    return displayOf(*registry_.table(SharedTable::Displays), logged->asFloat(field::Student_Number));
}

void CurrentStudent::followStudent()
{
    const ProgramValues &pv = programValues();
    if (!pv.startupComplete)
        return;
    const QString fname = student()->isOpen() ? student()->asString(field::Result_Fname) : QString();
    const QString file = naming::resultTableFile(pv.rootDirectory, fname);
    Table *answers = this->answers();
    if (file == answers->tableName())
        return;
    if (file.isEmpty()) {
        // A student without a result file (or with a stored name that is no
        // plain file in results/): close the table, so no answers can be
        // written into the file of the student chosen before, or elsewhere.
        answers->close();
        answers->setTableName(noResultFile);
        return;
    }
    answers->close();
    answers->setTableName(file);
    try {
        if (!tableExists(QString(), file))
            answers->createTable(tables::results());
        answers->open();
    } catch (...) {
        answers->setTableName(noResultFile);
        throw;
    }
}

} // namespace vordana::data
