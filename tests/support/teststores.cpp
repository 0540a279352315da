/*
 * Points the installation alias at a test folder. For the server store it also points the alias at
 * a fresh database on one test server shared by the whole process.
 */
#include "teststores.h"

#include "data/aliases.h"
#include "data/paths.h"
#include "data/programvalues.h"
#include "data/tablelocation.h"

#include <memory>

namespace vordana::test {

std::string storeName(const ::testing::TestParamInfo<Store> &info)
{
    return info.param == Store::Postgres ? "Postgres" : "Files";
}

PostgresServer &testServer()
{
    // Made on first call and destroyed at process exit, which stops the server.
    static const std::unique_ptr<PostgresServer> server = std::make_unique<PostgresServer>();
    return *server;
}

QString useStore(Store store, const QString &root)
{
    const QString dir = paths::withTrailingSlash(root);
    programValues().rootDirectory = dir;
    data::Aliases &aliases = data::Aliases::instance();
    aliases.add(data::installationAlias, dir, QStringLiteral("PARADOX"));
    if (store == Store::Files)
        return {};
    const QString server = testServer().newDatabase();
    // Replaces the alias's parameters, keeping the folder and adding the database address.
    aliases.setParams(data::installationAlias,
                      {QStringLiteral("PATH=") + dir, QStringLiteral("SERVER=") + server});
    return server;
}

} // namespace vordana::test
