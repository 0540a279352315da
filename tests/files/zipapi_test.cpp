// The zip module: a module that is missing, or a library that is there but
// is not the zip module, gives nothing and says why, so the package actions
// fail with zipMissingText; the module beside the program gives libzip.
#include "files/zipapi.h"

#include <gtest/gtest.h>

using namespace vordana;
using namespace vordana::files;

TEST(ZipApi, AMissingOrWrongModuleGivesNothing)
{
    for (const QString &path : {besideProgram("libvordana_zip-missing.so"), QStringLiteral("/nowhere/libvordana_zip.so")}) {
        const LoadedModule<const ZipApi> none = loadZipModule(path);
        EXPECT_EQ(none.object, nullptr) << path.toStdString();
        EXPECT_TRUE(none.error.contains(path)) << none.error.toStdString();
    }
    const LoadedModule<const ZipApi> wrong = loadZipModule(QStringLiteral("libc.so.6"));
    EXPECT_EQ(wrong.object, nullptr);
    EXPECT_TRUE(wrong.error.contains("not Vordana's zip module")) << wrong.error.toStdString();

    const LoadedModule<const ZipApi> module = loadZipModule(besideProgram(zipModuleFileName));
    ASSERT_NE(module.object, nullptr) << module.error.toStdString();
    zip_error_t error;
    module.object->error_init_with_code(&error, ZIP_ER_NOZIP);
    EXPECT_STREQ(module.object->error_strerror(&error), "Not a zip archive");
    module.object->error_fini(&error);
}
