#pragma once

#include <QString>

// The folders the lesson exchange works in, and the routines on them.
namespace vordana::exchange {

// The working folders below the installation's root, each with a closing '/'.
struct ExchangeDirectories {
    QString root;
    QString lessons;      // the lessons' word tables, one folder per course
    QString exportFiles;  // where a package is put together
    QString importFiles;  // where a package is unpacked
    QString exportTarget; // where a package fetched from the internet is stored

    static ExchangeDirectories under(const QString &root);
};

// The directory a database alias names ("lexhall": the installation's root).
QString GetAliasPath(const QString &alias);

// Creates a missing directory with its parents and then shows "Created
// Directory:" with its path; an existing directory gives no message.
// Throws vordana::Error when it cannot be created.
void EnsureDirectory(const QString &dir);

// Moves everything inside the directory to the desktop trash, so it can be
// restored; except names an entry to leave where it is.
void ClearDirectory(const QString &dir, const QString &except = QString());

} // namespace vordana::exchange
