/*
 * Loads the zip module beside the program once and hands out its ZipApi. Callers get it either as
 * a pointer that may be null or, for package actions, as a reference that throws.
 */
#include "zipapi.h"

#include "base/error.h"

#include <QDebug>

namespace vordana::files {

LoadedModule<const ZipApi> loadZipModule(const QString &path)
{
    return loadModule<const ZipApi>(path, zipModuleEntry, QStringLiteral("zip module"));
}

const ZipApi *libzip()
{
    // This function-local static is set up once, even when several threads call at the same time.
    // A failed load is kept as well, so the warning appears once and later calls return nullptr
    // without loading again.
    static const LoadedModule<const ZipApi> loaded = [] {
        const LoadedModule<const ZipApi> module = loadZipModule(besideProgram(zipModuleFileName));
        if (!module.object)
            qWarning().noquote() << QStringLiteral("The zip module cannot be loaded (%1). Install Vordana again so "
                                                   "that %2 lies beside the program, with libzip4.")
                                        .arg(module.error, QLatin1String(zipModuleFileName));
        return module;
    }();
    return loaded.object;
}

const ZipApi &requireLibzip()
{
    const ZipApi *api = libzip();
    if (!api)
        throw Error(zipMissingText());
    return *api;
}

QString zipMissingText()
{
    return QStringLiteral("The lesson packages need the zip library (libzip4). Please ask the school's "
                          "administrator to install it.");
}

} // namespace vordana::files
