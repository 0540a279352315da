/*
 * Loads the server module once and hands out its PgApi, turning a failed load into an error that
 * tells the user what to install.
 */
#include "pgapi.h"

#include "base/error.h"

namespace vordana::data {

const PgApi &requireLibpq()
{
    // A function-local static: loaded once on first call, and a failure is kept too, so later
    // calls throw again without retrying.
    static const LoadedModule<const PgApi> loaded =
        loadModule<const PgApi>(besideProgram(pgModuleFileName), pgModuleEntry, QStringLiteral("server module"));
    if (!loaded.object)
        throw Error(QStringLiteral("The tables of this installation are on a database server, but the server "
                                   "module cannot be loaded (%1). Please ask the school's administrator to install "
                                   "Vordana again, with libpq5.")
                        .arg(loaded.error));
    return *loaded.object;
}

} // namespace vordana::data
