/*
 * Locates module files beside the running program and opens one, calling its entry through an
 * adapter the caller supplies. A library that lacks the entry, or whose entry gives no object, is
 * closed again.
 */
#include "moduleloader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <dlfcn.h>

namespace vordana {

QString besideProgram(const char *fileName)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(fileName));
}

void *loadModuleObject(const QString &path, const char *entryName, const QString &moduleName,
                       void *(*call)(void *entry), QString *error)
{
    void *library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        *error = QString::fromLocal8Bit(dlerror());
        return nullptr;
    }
    void *entry = dlsym(library, entryName);
    // A missing entry and an entry that returns null give the same message, which names
    // moduleName.
    void *object = entry ? call(entry) : nullptr;
    if (!object) {
        dlclose(library);
        *error = QStringLiteral("%1 is not Vordana's %2.").arg(path, moduleName);
        return nullptr;
    }
    // The module stays open for the rest of the program.
    return object;
}

} // namespace vordana
