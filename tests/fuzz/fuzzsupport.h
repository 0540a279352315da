#pragma once

#include "data/table.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

// What every harness shares: the application object (the program's modules
// are found beside it) and a temporary folder for the files a reader opens.
namespace vordana::fuzz {

inline void startApplication(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
}

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// A folder that lasts the whole run.
inline const QTemporaryDir &workFolder()
{
    static QTemporaryDir dir;
    return dir;
}

// Writes the bytes into a file of that name in the work folder and returns
// its path.
inline QString writeInput(const QString &name, const uint8_t *data, size_t size)
{
    const QString path = workFolder().filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    return path;
}

// Opens a table file from outside, as the program opens packages, and reads
// every field of every record.
inline void readOutsideTable(const QString &path)
{
    data::Table table;
    table.setTrust(data::Trust::Outside);
    table.setTableName(path);
    table.open();
    QStringList fields;
    for (const data::FieldDef &f : table.definition().fields)
        fields << f.name;
    table.readAll(fields);
}

} // namespace vordana::fuzz
