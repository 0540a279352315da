#include "zipapi.h"

#include "base/error.h"
#include "base/libraryfunctions.h"

#include <mutex>

namespace vordana::files {

std::optional<ZipApi> loadZip(const char *fileName)
{
    ZipApi api{};
    LibraryFunctions library(fileName);
    library.find("zip_open", api.open)
        .find("zip_close", api.close)
        .find("zip_discard", api.discard)
        .find("zip_strerror", api.strerror)
        .find("zip_error_init_with_code", api.error_init_with_code)
        .find("zip_error_strerror", api.error_strerror)
        .find("zip_error_fini", api.error_fini)
        .find("zip_source_file", api.source_file)
        .find("zip_source_free", api.source_free)
        .find("zip_file_add", api.file_add)
        .find("zip_set_file_compression", api.set_file_compression)
        .find("zip_register_progress_callback_with_state", api.register_progress_callback_with_state)
        .find("zip_get_num_entries", api.get_num_entries)
        .find("zip_stat_init", api.stat_init)
        .find("zip_stat_index", api.stat_index)
        .find("zip_file_get_external_attributes", api.file_get_external_attributes)
        .find("zip_fopen_index", api.fopen_index)
        .find("zip_fread", api.fread)
        .find("zip_fclose", api.fclose);
    if (!library.keep())
        return std::nullopt;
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
