#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace vordana::data {

// One table as moved: its name below the installation folder, its records
// and a checksum of every value of every record in identity order, read
// back from where it went.
struct MovedTable {
    QString name;
    qint64 records = 0;
    QByteArray checksum;
};

using MoveProgress = std::function<void(const QString &line)>;

// The installation's tables in root: the tables of the root folder, the
// result tables under results/ and the word tables under lessons/, as paths
// below root.
QStringList installationTableFiles(const QString &root);

// Copies every table file of the installation in root to the server (a
// table there of the same name is replaced), each in one transaction with
// its record identities, entry order and numbering. Then reads each back and
// compares its record count and checksum with the file's; throws
// vordana::Error naming the first table that differs. Nothing in root is
// changed, so it can run again after a failure.
QList<MovedTable> copyTablesToServer(const QString &root, const QString &server, const MoveProgress &progress);

// The other way: every table of the installation on the server becomes a
// table file in root (replacing a file there), checked the same way.
QList<MovedTable> copyTablesToFiles(const QString &root, const QString &server, const MoveProgress &progress);

} // namespace vordana::data
