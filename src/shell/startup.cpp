/*
 * Records the executable's folder as the root directory, keeps the installation's table alias
 * pointing there with that folder's server, and makes the folder current.
 */
#include "startup.h"

#include "data/aliases.h"
#include "data/paths.h"
#include "data/programvalues.h"
#include "data/tablelocation.h"

#include <QDir>

namespace vordana::shell {

void prepareRootAndAlias(const QString &executableDirectory)
{
    ProgramValues &pv = programValues();
    pv.startupComplete = false;
    pv.rootDirectory = paths::withTrailingSlash(executableDirectory);
    pv.silentCreation = false;
    data::Aliases &aliases = data::Aliases::instance();
    const QString server = data::serverOfInstallation(pv.rootDirectory);
    // A first start adds the alias with the root and server and saves it; an existing alias keeps
    // its path, and its server is rewritten only when it differs.
    if (!aliases.exists(data::installationAlias)) {
        aliases.add(data::installationAlias, pv.rootDirectory, QStringLiteral("PARADOX"));
        aliases.setServer(data::installationAlias, server);
        aliases.save();
        return;
    }
    // The tables follow the installation when it moves to a server or back.
    if (aliases.server(data::installationAlias) != server) {
        aliases.setServer(data::installationAlias, server);
        aliases.save();
    }
}

void enterRoot(const QString &executableDirectory)
{
    prepareRootAndAlias(executableDirectory);
    // Relative file paths resolve against the root only after this call.
    QDir::setCurrent(programValues().rootDirectory);
}

} // namespace vordana::shell
