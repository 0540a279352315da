#include "zipapi.h"

#include "base/error.h"

#include <dlfcn.h>
#include <mutex>

namespace vordana::files {

namespace {

template<typename Function>
bool find(void *library, const char *name, Function *&function)
{
    function = reinterpret_cast<Function *>(dlsym(library, name));
    return function != nullptr;
}

} // namespace

std::optional<ZipApi> loadZip(const char *fileName)
{
    void *library = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return std::nullopt;
    ZipApi api{};
    const bool complete =
        find(library, "zip_open", api.open) && find(library, "zip_close", api.close)
        && find(library, "zip_discard", api.discard) && find(library, "zip_strerror", api.strerror)
        && find(library, "zip_error_init_with_code", api.error_init_with_code)
        && find(library, "zip_error_strerror", api.error_strerror)
        && find(library, "zip_error_fini", api.error_fini)
        && find(library, "zip_source_file", api.source_file)
        && find(library, "zip_source_free", api.source_free) && find(library, "zip_file_add", api.file_add)
        && find(library, "zip_set_file_compression", api.set_file_compression)
        && find(library, "zip_register_progress_callback_with_state", api.register_progress_callback_with_state)
        && find(library, "zip_get_num_entries", api.get_num_entries)
        && find(library, "zip_stat_init", api.stat_init) && find(library, "zip_stat_index", api.stat_index)
        && find(library, "zip_file_get_external_attributes", api.file_get_external_attributes)
        && find(library, "zip_fopen_index", api.fopen_index) && find(library, "zip_fread", api.fread)
        && find(library, "zip_fclose", api.fclose);
    if (!complete) {
        dlclose(library);
        return std::nullopt;
    }
    // The library stays open for the rest of the program.
    return api;
}

const ZipApi *libzip()
{
    static std::optional<ZipApi> api;
    static std::once_flag once;
    std::call_once(once, [] { api = loadZip("libzip.so.4"); });
    return api ? &*api : nullptr;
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
