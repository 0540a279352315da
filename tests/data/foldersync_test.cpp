// Syncing a folder after a rename into it. Whether the names really reach
// the disk cannot be seen from a running system; what can be checked is
// that a folder syncs and that anything else is refused with its name.
#include "data/foldersync.h"
#include "support/testsupport.h"
#include "base/error.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace vordana;

TEST(FolderSync, AFolderSyncsAndAnythingElseIsRefusedWithItsName)
{
    test::TempDir dir;
    QDir(dir.path()).mkpath("lessons");
    QFile file(dir.file("Courses.DB"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const struct {
        QString path;
        bool syncs;
    } cases[] = {
        {dir.path(), true},
        {dir.file("lessons"), true},
        {dir.file("missing"), false},
        {dir.file("Courses.DB"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        try {
            data::syncFolder(c.path);
            EXPECT_TRUE(c.syncs);
        } catch (const Error &e) {
            EXPECT_FALSE(c.syncs);
            EXPECT_TRUE(e.text().contains(c.path)) << e.text().toStdString();
        }
    }
}
