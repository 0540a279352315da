#pragma once

#include <QString>

namespace vordana {

// The program's modules: shared libraries of our own, built beside the
// program, each linking one outside library normally (sound, zip, curl,
// speech) and exporting one function, extern "C" and without arguments,
// that returns the module's object through an interface of ours. The program
// opens a module when it first needs it, so the module and what it brings
// cost nothing at start.

// Where a module of that file name lies: beside the running program.
QString besideProgram(const char *fileName);

// Opens the module at path and calls entryName through call (which knows
// the entry's type). The module stays open when it gives an object;
// otherwise it is closed, nullptr is returned and error says why, naming the
// path or, when the file is some other library, moduleName.
void *loadModuleObject(const QString &path, const char *entryName, const QString &moduleName,
                       void *(*call)(void *entry), QString *error);

// A module's object, or why there is none.
template<typename Interface>
struct LoadedModule {
    Interface *object = nullptr;
    QString error;
};

// Opens the module at path whose entry returns an Interface *.
template<typename Interface>
LoadedModule<Interface> loadModule(const QString &path, const char *entryName, const QString &moduleName)
{
    LoadedModule<Interface> loaded;
    void *object = loadModuleObject(
        path, entryName, moduleName,
        [](void *entry) -> void * { return const_cast<void *>(static_cast<const void *>(
                                        reinterpret_cast<Interface *(*)()>(entry)())); },
        &loaded.error);
    loaded.object = static_cast<Interface *>(object);
    return loaded;
}

} // namespace vordana
