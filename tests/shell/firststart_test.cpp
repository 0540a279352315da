// The first start's provisioning, over a temporary installation's tables,
// without any window.
#include "data/aliases.h"
#include "data/table.h"
#include "shell/firststart.h"
#include "support/qstringprinter.h"
#include "support/testsupport.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace vordana;
using vordana::data::Aliases;
using vordana::shell::FirstStart;

namespace {

class FirstStartTest : public ::testing::Test {
protected:
    // Every test starts in a folder named school under its own temporary directory.
    FirstStartTest() { layOut("school"); }

    // An installation's tables in a folder of its own, with no alias stored.
    void layOut(const QString &name)
    {
        // Deleting the alias file and reloading the shared Aliases instance gives each layout a
        // start with no alias stored. The instance is kept between tests.
        QFile::remove(Aliases::fileName());
        Aliases::instance().reload();
        root = dir.file(name) + "/";
        ASSERT_TRUE(QDir().mkpath(root));
        test::makeInstallationTables(root);
        // Each table is closed, renamed to its file under the new root and reopened. A later
        // layOut in the same test therefore moves all three to the new folder.
        for (auto [table, file] : {std::pair{&students, "Students.DB"}, std::pair{&teachers, "TEACHER.DB"},
                                   std::pair{&config, "config.DB"}}) {
            table->close();
            table->setTableName(root + file);
            table->open();
        }
    }

    // Opening for writing creates the file empty; only its existence counts.
    void layMarker()
    {
        QFile marker(root + "firststart.txt");
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    }
    bool markerThere() const { return QFile::exists(root + "firststart.txt"); }

    // Appends and posts one account row. An empty administrator leaves that field unset, which is
    // how teachers are added here.
    void addAccount(data::Table &t, const QString &login, const QString &administrator = {})
    {
        t.append();
        t.setString("Login_Name", login);
        if (!administrator.isEmpty())
            t.setString("Administrator", administrator);
        t.post();
    }

    // Built fresh on each call, so each check sees the tables as they are at that moment.
    FirstStart firstStart() { return FirstStart(root, students, teachers, config); }

    test::TempDir dir;
    QString root;
    data::Table students, teachers, config;
};

TEST_F(FirstStartTest, IsDueOnAFreshInstallationAndWheneverNobodyCanAdminister)
{
    struct Case {
        const char *name;
        bool marker;
        QStringList students; // login names; "!" in front: administrator
        QStringList teachers;
        bool due;
    } cases[] = {
        {"fresh installation", true, {}, {}, true},
        {"marker gone, no accounts", false, {}, {}, true},
        {"marker gone, students only", false, {"amy"}, {}, true},
        {"an administrator", false, {"amy", "!boss"}, {}, false},
        {"a teacher", false, {"amy"}, {"mrlee"}, false},
        {"marker with an administrator", true, {"!boss"}, {}, true},
    };
    int number = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder (school1, school2 and so on), so accounts from one case
        // never reach the next.
        layOut(QString("school%1").arg(++number));
        if (c.marker)
            layMarker();
        for (const QString &s : c.students)
            addAccount(students, QString(s).remove('!'), s.startsWith('!') ? "T" : "F");
        for (const QString &t : c.teachers)
            addAccount(teachers, t);
        EXPECT_EQ(firstStart().due(), c.due);
    }
}

TEST_F(FirstStartTest, AFreshInstallationNamesItsRootInTheAliasAndTheSettings)
{
    const QDate earlier(2000, 3, 1);
    // Runs twice in the same folder, once with no earlier update check and once with an earlier
    // date. layMarker makes sure the marker is there both times.
    for (const QDate &lastCheck : {QDate(), earlier}) {
        SCOPED_TRACE(lastCheck.toString().toStdString());
        layMarker();
        // The alias is set to another path in memory only. After the reload below it names root,
        // which shows that prepare saved it.
        Aliases::instance().setParams("lexhall", {"PATH=/srv/elsewhere/"});
        config.edit();
        if (lastCheck.isValid())
            config.setDate("Last_Update_Check", lastCheck);
        else
            config.clearField("Last_Update_Check");
        config.post();

        firstStart().prepare();

        Aliases::instance().reload(); // it was saved
        EXPECT_EQ(Aliases::instance().path("lexhall"), root);
        config.refresh();
        EXPECT_EQ(config.asString("Root_Directory"), root);
        // The results folder is the root followed by "results", with no trailing slash added.
        EXPECT_EQ(config.asString("Results_Path"), root + "results");
        // A new installation brings the newest program: the update reminder
        // counts from today, unless a check was already made.
        EXPECT_EQ(config.asDate("Last_Update_Check"), lastCheck.isValid() ? lastCheck : QDate::currentDate());
        EXPECT_TRUE(markerThere()) << "used up only once an administrator exists";
    }
}

TEST_F(FirstStartTest, AnInstallationStartedBeforeKeepsItsAliasAndSettings)
{
    // The alias is saved pointing elsewhere and no marker is laid, so due() is true only because
    // nobody can administer.
    Aliases::instance().setParams("lexhall", {"PATH=/srv/elsewhere/"});
    Aliases::instance().save();
    FirstStart start = firstStart();
    ASSERT_TRUE(start.due()) << "nobody can administer yet";

    // With no marker, prepare and finish must leave the saved alias and the empty settings
    // untouched.
    start.prepare();
    start.finish();

    Aliases::instance().reload();
    EXPECT_EQ(Aliases::instance().path("lexhall"), "/srv/elsewhere/");
    config.refresh();
    EXPECT_TRUE(config.asString("Root_Directory").isEmpty());
    EXPECT_TRUE(config.asString("Results_Path").isEmpty());
    EXPECT_FALSE(config.asDate("Last_Update_Check").isValid());
}

TEST_F(FirstStartTest, TheMarkerGoesOnlyOnceSomebodyCanAdminister)
{
    layMarker();
    addAccount(students, "amy", "F");
    // finish alone, with only a student, keeps the marker.
    firstStart().finish();
    EXPECT_TRUE(markerThere()) << "a student only";

    FirstStart start = firstStart();
    start.prepare();
    // The administrator appears between prepare and finish, and finish then removes the marker.
    addAccount(students, "boss", "T"); // as the wizard makes the administrator
    start.finish();
    EXPECT_FALSE(markerThere());
}

TEST_F(FirstStartTest, FinishingLeavesTheAliasInPlace)
{
    // With no alias stored at all, finish alone creates one naming the root.
    QFile::remove(Aliases::fileName());
    Aliases::instance().reload();
    ASSERT_FALSE(Aliases::instance().exists("lexhall"));
    firstStart().finish();
    EXPECT_EQ(Aliases::instance().path("lexhall"), root);
}

} // namespace
