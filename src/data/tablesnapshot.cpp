/*
 * Snapshots a table by copying its file aside when constructed, and copies it back when restore is
 * called, finding the table by name each time.
 */
#include "tablesnapshot.h"

#include "tablecopy.h"

namespace vordana::data {

TableSnapshot::TableSnapshot(const QString &table, const QString &copyFile) : table_(table), copyFile_(copyFile)
{
    copyTable(locateTable(QString(), table_), tableFileAt(copyFile_));
}

void TableSnapshot::restore() const
{
    copyTable(tableFileAt(copyFile_), locateTable(QString(), table_));
}

} // namespace vordana::data
