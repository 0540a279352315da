// The zip module: libzip behind the program's ZipApi, built as
// libvordana_zip.so beside the program and linking libzip alone.
#include "zipapi.h"

namespace {

// Each override passes its arguments unchanged to the libzip function of the same name and returns
// that function's result. The program's own code reaches libzip only through this object.
class Libzip final : public vordana::files::ZipApi {
public:
    zip_t *open(const char *path, int flags, int *error) const override { return zip_open(path, flags, error); }
    int close(zip_t *archive) const override { return zip_close(archive); }
    // discard closes an archive without writing its changes, while close writes them. writeZip
    // relies on this to drop a half-built archive, and ZipReader uses discard for archives it only
    // read.
    void discard(zip_t *archive) const override { zip_discard(archive); }
    const char *strerror(zip_t *archive) const override { return zip_strerror(archive); }
    void error_init_with_code(zip_error_t *error, int code) const override { zip_error_init_with_code(error, code); }
    const char *error_strerror(zip_error_t *error) const override { return zip_error_strerror(error); }
    void error_fini(zip_error_t *error) const override { zip_error_fini(error); }
    zip_source_t *source_file(zip_t *archive, const char *path, zip_uint64_t start,
                              zip_int64_t length) const override
    {
        return zip_source_file(archive, path, start, length);
    }
    // source_free is needed only for a source that no archive accepted, as in writeZip when
    // file_add fails.
    void source_free(zip_source_t *source) const override { zip_source_free(source); }
    zip_int64_t file_add(zip_t *archive, const char *name, zip_source_t *source, zip_flags_t flags) const override
    {
        return zip_file_add(archive, name, source, flags);
    }
    int set_file_compression(zip_t *archive, zip_uint64_t index, zip_int32_t method,
                             zip_uint32_t level) const override
    {
        return zip_set_file_compression(archive, index, method, level);
    }
    // state is passed through as it is, and freeState may be null, as writeZip passes it.
    int register_progress_callback_with_state(zip_t *archive, double precision, zip_progress_callback callback,
                                              void (*freeState)(void *), void *state) const override
    {
        return zip_register_progress_callback_with_state(archive, precision, callback, freeState, state);
    }
    zip_int64_t get_num_entries(zip_t *archive, zip_flags_t flags) const override
    {
        return zip_get_num_entries(archive, flags);
    }
    void stat_init(zip_stat_t *stat) const override { zip_stat_init(stat); }
    int stat_index(zip_t *archive, zip_uint64_t index, zip_flags_t flags, zip_stat_t *stat) const override
    {
        return zip_stat_index(archive, index, flags, stat);
    }
    // A return of 0 means opsys and attributes were filled in. ZipReader reads the file type only
    // in that case.
    int file_get_external_attributes(zip_t *archive, zip_uint64_t index, zip_flags_t flags, zip_uint8_t *opsys,
                                     zip_uint32_t *attributes) const override
    {
        return zip_file_get_external_attributes(archive, index, flags, opsys, attributes);
    }
    zip_file_t *fopen_index(zip_t *archive, zip_uint64_t index, zip_flags_t flags) const override
    {
        return zip_fopen_index(archive, index, flags);
    }
    zip_int64_t fread(zip_file_t *file, void *buffer, zip_uint64_t size) const override
    {
        return zip_fread(file, buffer, size);
    }
    int fclose(zip_file_t *file) const override { return zip_fclose(file); }
};

} // namespace

// This is the module's exported entry. C linkage lets the loader find it by the plain name in
// zipModuleEntry, and default visibility keeps it exported even when the module hides its other
// symbols.
extern "C" [[gnu::visibility("default")]] const vordana::files::ZipApi *vordanaZip()
{
    // One Libzip instance lives as long as the module stays loaded, and every call returns the
    // same pointer. Libzip has no data members.
    static const Libzip api;
    return &api;
}
