/*
 * Loads the curl module beside the program once, starts libcurl through it, and keeps the result
 * for every later call.
 */
#include "curlapi.h"

#include <QDebug>

namespace vordana::net {

LoadedModule<const CurlApi> loadCurlModule(const QString &path)
{
    return loadModule<const CurlApi>(path, curlModuleEntry, QStringLiteral("curl module"));
}

const CurlApi *curl()
{
    static const CurlApi *const api = [] {
        LoadedModule<const CurlApi> module = loadCurlModule(besideProgram(curlModuleFileName));
        // A module whose global_init fails is treated as not loaded, so callers never get a
        // CurlApi whose libcurl was not started. The warning then gives this reason.
        if (module.object && module.object->global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            module.object = nullptr;
            module.error = QStringLiteral("libcurl cannot be started");
        }
        if (!module.object)
            qWarning().noquote() << QStringLiteral("The curl module cannot be loaded (%1). Install Vordana again so "
                                                   "that %2 lies beside the program, with libcurl4.")
                                        .arg(module.error, QLatin1String(curlModuleFileName));
        return module.object;
    }();
    return api;
}

QString curlMissingText()
{
    return QStringLiteral("The Internet functions need the curl library (libcurl4). Please ask the school's "
                          "administrator to install it.");
}

} // namespace vordana::net
