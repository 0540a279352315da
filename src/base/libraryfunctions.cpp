/*
 * Opens the library once at construction and closes it on destruction, unless keep() cleared the
 * handle after every find() succeeded.
 */
#include "libraryfunctions.h"

#include <dlfcn.h>

namespace vordana {

LibraryFunctions::LibraryFunctions(const char *fileName)
    : library_(dlopen(fileName, RTLD_NOW | RTLD_LOCAL)), complete_(library_ != nullptr)
{
}

LibraryFunctions::~LibraryFunctions()
{
    if (library_)
        dlclose(library_);
}

bool LibraryFunctions::keep()
{
    if (!complete_)
        return false;
    library_ = nullptr; // never closed
    return true;
}

void *LibraryFunctions::symbol(const char *name) const
{
    return dlsym(library_, name);
}

} // namespace vordana
