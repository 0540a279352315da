#pragma once

#include "data/sharedtables.h"
#include "data/tabledef.h"
#include "teststores.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace vordana::test {

// A fresh directory for one test, removed afterwards.
class TempDir {
public:
    TempDir();
    QString path() const { return dir_.path(); }
    QString file(const QString &name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

// Runs the installation maker into root (which must not exist yet), with
// its tables on the server when one is given, and fails the test when it
// does not succeed.
void layOutInstallation(const QString &root, const QString &server = {});

// Makes an installation's tables (empty, config with its one record) in
// root, or on a new database of the test's server for Store::Postgres,
// points the alias "lexhall" at it and sets the program's root directory;
// the start-up flag stays clear. Returns the server's address (empty for
// files).
QString makeInstallationTables(const QString &root, Store store = Store::Files);

// The shared tables of the installation under test, asking and telling
// through the message service, as the program makes them.
std::unique_ptr<data::SharedTables> makeSharedTables();

// Opens the shared tables as the program does at start: a table that fails
// is told through the message service.
void openSharedTables(data::SharedTables &tables);

// True when a shared library of that name ("libzip": libzip.so of any
// version) is loaded in this process already; asking does not load it.
bool isLoaded(const char *library);

} // namespace vordana::test
