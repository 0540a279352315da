#pragma once

#include <QString>
#include <zip.h>

#include <optional>

namespace vordana::files {

// The libzip functions the program calls. libzip is not linked: it and the
// libraries it brings (libcrypto, libbz2) are opened when the first lesson
// package is read or written, so they cost nothing at start.
struct ZipApi {
    decltype(&zip_open) open;
    decltype(&zip_close) close;
    decltype(&zip_discard) discard;
    decltype(&zip_strerror) strerror;
    decltype(&zip_error_init_with_code) error_init_with_code;
    decltype(&zip_error_strerror) error_strerror;
    decltype(&zip_error_fini) error_fini;
    decltype(&zip_source_file) source_file;
    decltype(&zip_source_free) source_free;
    decltype(&zip_file_add) file_add;
    decltype(&zip_set_file_compression) set_file_compression;
    decltype(&zip_register_progress_callback_with_state) register_progress_callback_with_state;
    decltype(&zip_get_num_entries) get_num_entries;
    decltype(&zip_stat_init) stat_init;
    decltype(&zip_stat_index) stat_index;
    decltype(&zip_file_get_external_attributes) file_get_external_attributes;
    decltype(&zip_fopen_index) fopen_index;
    decltype(&zip_fread) fread;
    decltype(&zip_fclose) fclose;
};

// Opens the library of that file name and finds every function of the
// table; nothing when the library is missing or lacks one of them.
std::optional<ZipApi> loadZip(const char *fileName);

// The program's libzip ("libzip.so.4"), opened once on first use from any
// thread; nullptr when it cannot be loaded.
const ZipApi *libzip();

// The same, for an action on a lesson package: throws vordana::Error with
// zipMissingText when libzip cannot be loaded.
const ZipApi &requireLibzip();

// What an action on a lesson package says when libzip cannot be loaded.
QString zipMissingText();

} // namespace vordana::files
