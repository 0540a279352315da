#include "data/aliases.h"

#include <QFile>
#include <gtest/gtest.h>

using vordana::data::Aliases;

TEST(Aliases, OnlySavedChangesOutliveTheProcess)
{
    Aliases &a = Aliases::instance();
    QFile::remove(Aliases::fileName());
    a.reload();
    EXPECT_FALSE(a.exists("lexhall"));

    a.add("lexhall", "/school/vordana/", "PARADOX");
    EXPECT_TRUE(a.exists("lexhall"));
    EXPECT_EQ(a.path("lexhall"), "/school/vordana/");
    a.reload(); // not saved: gone
    EXPECT_FALSE(a.exists("lexhall"));

    a.add("lexhall", "/school/vordana/", "PARADOX");
    a.save();
    a.setParams("lexhall", {"PATH=/school/moved/"});
    EXPECT_EQ(a.params("lexhall"), QStringList({"PATH=/school/moved/"}));
    a.reload();
    EXPECT_EQ(a.path("lexhall"), "/school/vordana/");
    a.setParams("lexhall", {"PATH=/school/moved/"});
    a.save();
    a.reload();
    EXPECT_EQ(a.path("lexhall"), "/school/moved/");
    EXPECT_TRUE(QFile::exists(Aliases::fileName()));
    EXPECT_TRUE(Aliases::fileName().endsWith("vordana/aliases.ini"));
}

TEST(Aliases, ParametersMustNameTheirSetting)
{
    Aliases &a = Aliases::instance();
    a.add("lexhall", "/x/", "PARADOX");
    EXPECT_THROW(a.setParams("lexhall", {"/no/equals/sign"}), std::exception);
    EXPECT_THROW(a.setParams("unknown", {"PATH=/x/"}), std::exception);
    EXPECT_EQ(a.path("unknown"), "");
}
