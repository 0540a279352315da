/*
 * Helpers that lay out an installation, either by running the installer or by creating its tables
 * directly, build and open the shared tables, and check whether a shared library is loaded.
 */
#include "testsupport.h"

#include "data/programvalues.h"
#include "data/table.h"
#include "data/tables.h"
#include "base/messages.h"
#include "ui/messageconfirmations.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

#include <link.h>

namespace vordana::test {

TempDir::TempDir()
{
    if (!dir_.isValid())
        throw std::runtime_error("cannot make a temporary directory");
}

void layOutInstallation(const QString &root, const QString &server)
{
    QProcess install;
    install.start(QStringLiteral(VORDANA_INSTALL),
                  server.isEmpty() ? QStringList{root} : QStringList{QStringLiteral("--server"), server, root});
    // ASSERT leaves only this function on failure, so a caller keeps running unless it checks for
    // a fatal failure.
    ASSERT_TRUE(install.waitForFinished(120000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();
}

QString makeInstallationTables(const QString &root, Store store)
{
    const QString server = useStore(store, root);
    for (const data::TableDef *def : data::tables::installationTables()) {
        data::Table table;
        table.setTableName(QDir(root).filePath(def->fileName));
        table.createTable(*def);
    }
    QDir(root).mkpath(QStringLiteral("results"));
    data::Table config;
    config.setTableName(QDir(root).filePath(QStringLiteral("config.DB")));
    config.open();
    config.append();
    config.setString(QStringLiteral("Program_Version"), QStringLiteral("2001.1"));
    config.post();
    config.close();

    // Cleared so both start-up flags are false, whatever earlier tests left in them.
    ProgramValues &pv = programValues();
    pv.startupComplete = false;
    pv.silentCreation = false;
    return server;
}

std::unique_ptr<data::SharedTables> makeSharedTables()
{
    return std::make_unique<data::SharedTables>(ui::messageConfirmations());
}

void openSharedTables(data::SharedTables &tables)
{
    // Each failure from openAll is reported as an error message, and the other tables stay open.
    for (const Error &failure : tables.registry.openAll())
        Messages::error(failure.text());
}

bool isLoaded(const char *library)
{
    QByteArray prefix(library);
    prefix += ".so";
    // dl_iterate_phdr stops at the callback's first nonzero result and returns it, so a match ends
    // the walk and gives true.
    return dl_iterate_phdr(
               [](dl_phdr_info *info, size_t, void *data) {
                   const QByteArray path(info->dlpi_name);
                   // Compares the file name after the last slash with the prefix, so libzip.so.5
                   // matches libzip.so.
                   return int(path.mid(path.lastIndexOf('/') + 1).startsWith(*static_cast<QByteArray *>(data)));
               },
               &prefix) != 0;
}

} // namespace vordana::test
