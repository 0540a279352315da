/*
 * These tests check the process-wide Aliases object and its settings file. add and setParams
 * change only memory until save writes them, and reload rereads the file and drops anything
 * unsaved. The file must stay readable by its owner alone after every save. Aliases are kept apart
 * by the running installation's root directory. An alias in the older form, with no installation,
 * is taken over by the installation whose root matches its PATH.
 */
#include "data/aliases.h"
#include "data/programvalues.h"

#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

using vordana::data::Aliases;

TEST(Aliases, OnlySavedChangesOutliveTheProcess)
{
    Aliases &a = Aliases::instance();
    // The instance is shared across tests, so deleting the file and reloading gives each test a
    // known empty start.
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
    // A PATH= parameter is what path() reports once it is saved. Unsaved, the reload below brings
    // back the saved path.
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

// The aliases name the folder whose config.DB holds the FTP login: only
// their owner reads them.
TEST(Aliases, TheFileIsTheOwnersAlone)
{
    Aliases &a = Aliases::instance();
    QFile::remove(Aliases::fileName());
    a.reload();
    a.add("lexhall", "/school/vordana/", "PARADOX");
    a.save();
    // The file is checked again after a second save, so rewriting it must not widen its
    // permissions.
    EXPECT_EQ(int(QFile::permissions(Aliases::fileName()) & 0x00ff), 0); // group and others
    a.setParams("lexhall", {"PATH=/school/moved/"});
    a.save();
    EXPECT_EQ(int(QFile::permissions(Aliases::fileName()) & 0x00ff), 0); // group and others
}

TEST(Aliases, ParametersMustNameTheirSetting)
{
    Aliases &a = Aliases::instance();
    a.add("lexhall", "/x/", "PARADOX");
    // An entry without an equals sign, or an alias that does not exist, throws. path on an unknown
    // alias just returns an empty string.
    EXPECT_THROW(a.setParams("lexhall", {"/no/equals/sign"}), std::exception);
    EXPECT_THROW(a.setParams("unknown", {"PATH=/x/"}), std::exception);
    EXPECT_EQ(a.path("unknown"), "");
}

namespace {

// Each test here plays several installations: it sets the root directory
// of the one running and puts the previous root back afterwards.
class InstallationAliases : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile::remove(Aliases::fileName());
        Aliases::instance().reload();
    }
    void TearDown() override { vordana::programValues().rootDirectory = savedRoot; }

    // The same instance is always returned. Only the root changes, so each later lookup answers
    // for whichever installation was set last.
    static Aliases &runningAt(const QString &root)
    {
        vordana::programValues().rootDirectory = root;
        return Aliases::instance();
    }

    // Captured when the fixture is built, before any runningAt call changes the root.
    const QString savedRoot = vordana::programValues().rootDirectory;
};

} // namespace

TEST_F(InstallationAliases, ASecondInstallationNeverRepointsTheFirst)
{
    Aliases &first = runningAt("/opt/vordana/");
    first.add("lexhall", "/opt/vordana/", "PARADOX");
    first.save();

    // The second installation's first start points its alias at its root.
    Aliases &second = runningAt("/home/teacher/vordana/");
    EXPECT_FALSE(second.exists("lexhall"));
    second.add("lexhall", "/home/teacher/vordana/", "PARADOX");
    second.setParams("lexhall", {"PATH=/home/teacher/vordana/"});
    second.save();

    // Reloading from the file shows that both installations' aliases were saved separately. The
    // next lookups show that a root without its trailing slash counts as the same installation.
    Aliases::instance().reload();
    EXPECT_EQ(runningAt("/opt/vordana/").path("lexhall"), "/opt/vordana/");
    EXPECT_EQ(runningAt("/opt/vordana").path("lexhall"), "/opt/vordana/"); // the same root
    EXPECT_EQ(runningAt("/home/teacher/vordana/").path("lexhall"), "/home/teacher/vordana/");
    EXPECT_FALSE(runningAt("/srv/third/").exists("lexhall"));
}

TEST_F(InstallationAliases, TheOldPerUserFormIsTakenOverByTheInstallationItNames)
{
    {
        // The inner block destroys the QSettings object, so the old-form group is written to the
        // file before reload reads it.
        QSettings old(Aliases::fileName(), QSettings::IniFormat);
        old.setValue("lexhall/DRIVER", "PARADOX");
        old.setValue("lexhall/PATH", "/opt/vordana/");
    }
    Aliases::instance().reload();
    struct Case {
        QString root;
        bool found;
    } cases[] = {{"/opt/vordana/", true}, {"/home/teacher/vordana/", false}};
    for (const Case &c : cases)
        EXPECT_EQ(runningAt(c.root).exists("lexhall"), c.found) << c.root.toStdString();

    // Once saved, the alias lives in the installation's own group only.
    runningAt("/opt/vordana/").save();
    // After saving, the top-level old-form group is gone. The alias keeps its path, and its only
    // parameter is the PATH entry.
    EXPECT_FALSE(QSettings(Aliases::fileName(), QSettings::IniFormat).childGroups().contains("lexhall"));
    Aliases::instance().reload();
    EXPECT_EQ(runningAt("/opt/vordana/").path("lexhall"), "/opt/vordana/");
    EXPECT_EQ(runningAt("/opt/vordana/").params("lexhall"), QStringList({"PATH=/opt/vordana/"}));
    EXPECT_FALSE(runningAt("/home/teacher/vordana/").exists("lexhall"));
}
