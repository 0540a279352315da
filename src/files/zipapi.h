#pragma once

#include "base/moduleloader.h"

#include <QString>
#include <zip.h>

namespace vordana::files {

// The libzip operations the program uses, as the zip module gives them. The
// module (built beside the program, linking libzip) is opened when the first
// lesson package is read or written, so libzip and the libraries it brings
// (libcrypto, libbz2) cost nothing at start. Each call does what the libzip
// function of that name does.
class ZipApi {
public:
    virtual ~ZipApi() = default;
    virtual zip_t *open(const char *path, int flags, int *error) const = 0;
    virtual int close(zip_t *archive) const = 0;
    virtual void discard(zip_t *archive) const = 0;
    virtual const char *strerror(zip_t *archive) const = 0;
    virtual void error_init_with_code(zip_error_t *error, int code) const = 0;
    virtual const char *error_strerror(zip_error_t *error) const = 0;
    virtual void error_fini(zip_error_t *error) const = 0;
    virtual zip_source_t *source_file(zip_t *archive, const char *path, zip_uint64_t start,
                                      zip_int64_t length) const = 0;
    virtual void source_free(zip_source_t *source) const = 0;
    virtual zip_int64_t file_add(zip_t *archive, const char *name, zip_source_t *source,
                                 zip_flags_t flags) const = 0;
    virtual int set_file_compression(zip_t *archive, zip_uint64_t index, zip_int32_t method,
                                     zip_uint32_t level) const = 0;
    virtual int register_progress_callback_with_state(zip_t *archive, double precision,
                                                      zip_progress_callback callback, void (*freeState)(void *),
                                                      void *state) const = 0;
    virtual zip_int64_t get_num_entries(zip_t *archive, zip_flags_t flags) const = 0;
    virtual void stat_init(zip_stat_t *stat) const = 0;
    virtual int stat_index(zip_t *archive, zip_uint64_t index, zip_flags_t flags, zip_stat_t *stat) const = 0;
    virtual int file_get_external_attributes(zip_t *archive, zip_uint64_t index, zip_flags_t flags,
                                             zip_uint8_t *opsys, zip_uint32_t *attributes) const = 0;
    virtual zip_file_t *fopen_index(zip_t *archive, zip_uint64_t index, zip_flags_t flags) const = 0;
    virtual zip_int64_t fread(zip_file_t *file, void *buffer, zip_uint64_t size) const = 0;
    virtual int fclose(zip_file_t *file) const = 0;
};

// The zip module's file and the function it exports, which returns its
// ZipApi.
inline constexpr char zipModuleFileName[] = "libvordana_zip.so";
inline constexpr char zipModuleEntry[] = "vordanaZip";

// Opens the zip module at that path.
LoadedModule<const ZipApi> loadZipModule(const QString &path);

// The program's zip module, opened once on first use from any thread;
// nullptr when it cannot be loaded (then the reason is told once on the
// program's error output).
const ZipApi *libzip();

// The same, for an action on a lesson package: throws vordana::Error with
// zipMissingText when the module cannot be loaded.
const ZipApi &requireLibzip();

// What an action on a lesson package says when the module cannot be loaded.
QString zipMissingText();

} // namespace vordana::files
