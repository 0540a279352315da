#include "startup.h"

#include "data/aliases.h"
#include "data/paths.h"
#include "data/programvalues.h"

#include <QDir>

namespace vordana::shell {

void prepareRootAndAlias(const QString &executableDirectory)
{
    ProgramValues &pv = programValues();
    pv.startupComplete = false;
    pv.rootDirectory = paths::withTrailingSlash(executableDirectory);
    pv.silentCreation = false;
    data::Aliases &aliases = data::Aliases::instance();
    if (aliases.exists(QStringLiteral("lexhall")))
        return;
    aliases.add(QStringLiteral("lexhall"), pv.rootDirectory, QStringLiteral("PARADOX"));
    aliases.save();
}

void enterRoot(const QString &executableDirectory)
{
    prepareRootAndAlias(executableDirectory);
    QDir::setCurrent(programValues().rootDirectory);
}

} // namespace vordana::shell
