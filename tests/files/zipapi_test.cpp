// The libzip table: a library that is missing, or one that is there but is
// not libzip, gives no table, so the package actions fail with
// zipMissingText.
#include "files/zipapi.h"

#include <gtest/gtest.h>

using namespace vordana::files;

TEST(ZipApi, AMissingOrWrongLibraryGivesNothing)
{
    for (const char *name : {"libzip-not-installed.so.4", "/nowhere/libzip.so.4", "libc.so.6"})
        EXPECT_FALSE(loadZip(name).has_value()) << name;
    const std::optional<ZipApi> api = loadZip("libzip.so.4");
    ASSERT_TRUE(api.has_value());
    zip_error_t error;
    api->error_init_with_code(&error, ZIP_ER_NOZIP);
    EXPECT_STREQ(api->error_strerror(&error), "Not a zip archive");
    api->error_fini(&error);
}
