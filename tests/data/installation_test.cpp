// A fresh installation from the installation maker opens through the data
// module without a single message, and its sample lessons are found.
#include "data/aliases.h"
#include "data/sharedtables.h"
#include "ui/messageconfirmations.h"
#include "data/programvalues.h"
#include "shell/startup.h"
#include "support/scriptedmessages.h"
#include "support/testsupport.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vordana;

TEST(FreshInstallation, OpensCleanlyThroughTheDataModule)
{
    test::TempDir dir;
    const QString root = dir.file("school");
    test::layOutInstallation(root);

    QFile::remove(data::Aliases::fileName());
    data::Aliases::instance().reload();
    shell::prepareRootAndAlias(root);
    test::ScriptedMessages messages;
    data::SharedTables dm(ui::messageConfirmations());
    test::openSharedTables(dm);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
    EXPECT_EQ(dm.settings.record()->recordCount(), 1);
    EXPECT_EQ(dm.accounts.students()->recordCount(), 0);
    EXPECT_EQ(dm.accounts.teachers()->recordCount(), 0);

    // After start-up, every sample lesson's word table is found and holds words.
    programValues().startupComplete = true;
    int lessons = 0;
    for (dm.lesson.courses()->first(); !dm.lesson.courses()->eof(); dm.lesson.courses()->next())
        for (dm.lesson.lessons()->first(); !dm.lesson.lessons()->eof(); dm.lesson.lessons()->next()) {
            ++lessons;
            EXPECT_TRUE(dm.lesson.words()->isOpen());
            EXPECT_GE(dm.lesson.words()->recordCount(), 8)
                << dm.lesson.lessons()->asString("Lesson_Title").toStdString();
        }
    EXPECT_GE(lessons, 4);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
    programValues().startupComplete = false;
}
