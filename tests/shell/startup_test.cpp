#include "data/aliases.h"
#include "data/programvalues.h"
#include "shell/startup.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vordana;
using vordana::data::Aliases;

TEST(Startup, AliasIsAddedAndSavedOnlyWhenMissing)
{
    QFile::remove(Aliases::fileName());
    Aliases::instance().reload();
    programValues().startupComplete = true;
    programValues().silentCreation = true;

    shell::prepareRootAndAlias("/opt/vordana");
    EXPECT_EQ(programValues().rootDirectory, "/opt/vordana/");
    EXPECT_FALSE(programValues().startupComplete);
    EXPECT_FALSE(programValues().silentCreation);
    Aliases::instance().reload(); // it was saved
    EXPECT_EQ(Aliases::instance().path("lexhall"), "/opt/vordana/");

    // An installation that has its alias keeps it, even when it names
    // another folder.
    Aliases::instance().setParams("lexhall", {"PATH=/srv/vordana-data/"});
    Aliases::instance().save();
    shell::prepareRootAndAlias("/opt/vordana");
    EXPECT_EQ(Aliases::instance().path("lexhall"), "/srv/vordana-data/");

    // A second installation gets an alias of its own and leaves the first
    // one's alone.
    shell::prepareRootAndAlias("/home/teacher/copy");
    EXPECT_EQ(programValues().rootDirectory, "/home/teacher/copy/");
    EXPECT_EQ(Aliases::instance().path("lexhall"), "/home/teacher/copy/");
    shell::prepareRootAndAlias("/opt/vordana");
    Aliases::instance().reload();
    EXPECT_EQ(Aliases::instance().path("lexhall"), "/srv/vordana-data/");
}
