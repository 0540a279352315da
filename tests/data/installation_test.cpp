// A fresh installation from the installation maker opens through the data
// module without a single message, and its sample lessons are found.
#include "data/aliases.h"
#include "data/datamodule.h"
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
    data::TDataModule1 dm;
    dm.DataModule1Create();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
    EXPECT_EQ(dm.wwConfigTable->recordCount(), 1);
    EXPECT_EQ(dm.wwStudentsTable->recordCount(), 0);
    EXPECT_EQ(dm.wwTeacherTable->recordCount(), 0);

    // After start-up, every sample lesson's word table is found and holds words.
    programValues().startupComplete = true;
    int lessons = 0;
    for (dm.wwCourseMasterTable->first(); !dm.wwCourseMasterTable->eof(); dm.wwCourseMasterTable->next())
        for (dm.wwCourseDetailTable->first(); !dm.wwCourseDetailTable->eof(); dm.wwCourseDetailTable->next()) {
            ++lessons;
            EXPECT_TRUE(dm.wwQuestionsTable->isOpen());
            EXPECT_GE(dm.wwQuestionsTable->recordCount(), 8)
                << dm.wwCourseDetailTable->asString("Lesson_Title").toStdString();
        }
    EXPECT_GE(lessons, 4);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
    programValues().startupComplete = false;
}
