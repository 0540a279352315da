// Whether table files lie on a network folder, as statfs tells it.
#include "data/networkfolder.h"

#include "support/fusefolder.h"
#include "support/qstringprinter.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace vordana;

namespace {

TEST(NetworkFolder, AFuseMountIsNamedAndALocalOrMissingFolderIsNot)
{
    test::TempDir local;
    EXPECT_EQ(data::networkFileSystemOf(local.path()), QString());
    EXPECT_EQ(data::networkFileSystemOf(local.file("missing")), QString());
    test::FuseFolder fuse;
    if (!fuse.mounted())
        GTEST_SKIP() << fuse.why().toStdString();
    EXPECT_EQ(data::networkFileSystemOf(fuse.path()), "FUSE");
}

} // namespace
