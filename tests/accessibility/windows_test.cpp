// Every control of the windows a pupil or teacher meets first has a name a
// screen reader can say: the login, the lesson tree, the session window and
// the wizards, each made as the program makes it, offscreen.
#include "unnamedcontrols.h"

#include "assistant/speakingcharacter.h"
#include "authoring/backgroundeditor.h"
#include "authoring/backgroundwizard.h"
#include "authoring/courseeditor.h"
#include "authoring/coursewizard.h"
#include "authoring/lessoneditor.h"
#include "authoring/lessonwizard.h"
#include "authoring/praiseeditor.h"
#include "authoring/wordeditor.h"
#include "data/sharedtables.h"
#include "people/newstudentwizard.h"
#include "people/newteacherwizard.h"
#include "people/studenteditor.h"
#include "people/teachereditor.h"
#include "results/resultstables.h"
#include "results/resultswindow.h"
#include "session/lessontree.h"
#include "session/sessionwindow.h"
#include "shell/logindialog.h"
#include "support/qstringprinter.h"
#include "support/recordingagent.h"
#include "support/scriptedmessages.h"
#include "support/silentplayer.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace vordana;

namespace {

// Gives each test installation tables in a temporary folder, opened shared tables and a speaking
// character built on a test::RecordingAgent.
class AccessibleNamesTest : public ::testing::Test {
protected:
    AccessibleNamesTest()
    {
        // Runs after all members are built in declaration order, so dir already exists when its
        // path is used.
        test::makeInstallationTables(dir.path());
        shared = test::makeSharedTables();
        test::openSharedTables(*shared);
        character = std::make_unique<assistant::SpeakingCharacter>(std::make_unique<test::RecordingAgent>());
    }

    // Each call makes a fresh session window on the shared lesson, student and phrase tables and
    // the fixture's character, handing it its own agent and player through unique_ptr.
    std::unique_ptr<session::SessionWindow> sessionWindow()
    {
        return std::make_unique<session::SessionWindow>(shared->lesson, shared->student, shared->phrases, *character,
                                                         std::make_unique<test::RecordingAgent>(),
                                                         std::make_unique<test::SilentPlayer>());
    }

    // Declared first, so it is destroyed last, after the shared tables and the character.
    test::TempDir dir;
    test::ScriptedMessages messages;
    std::unique_ptr<data::SharedTables> shared;
    // The windows hold the character by reference; as a fixture member it outlives every window a
    // test body makes.
    std::unique_ptr<assistant::SpeakingCharacter> character;
};

TEST_F(AccessibleNamesTest, TheLoginNamesEveryControl)
{
    shell::LoginDialog login(shared->accounts, shared->student, *character);
    // An empty list means every control found has a name; otherwise the failure shows the path and
    // role of each unnamed one.
    EXPECT_EQ(test::unnamedControls(login), QStringList());
}

TEST_F(AccessibleNamesTest, TheSessionWindowNamesEveryControl)
{
    const auto window = sessionWindow();
    EXPECT_EQ(test::unnamedControls(*window), QStringList());
}

TEST_F(AccessibleNamesTest, TheLessonTreeNamesEveryControl)
{
    results::ResultsTables results;
    const auto session = sessionWindow();
    // The tree takes the session window by reference; the session is made first, so the tree is
    // destroyed before it.
    session::LessonTreeWindow tree(shared->lesson, shared->accounts, shared->student, results, *session, *character);
    EXPECT_EQ(test::unnamedControls(tree), QStringList());
}

TEST_F(AccessibleNamesTest, TheWizardsNameEveryControl)
{
    // Pairs a label with a factory, so each wizard is built only when its turn comes and destroyed
    // before the next one.
    const std::vector<std::pair<const char *, std::function<std::unique_ptr<QWidget>()>>> wizards = {
        {"New Student", [&] { return std::make_unique<people::NewStudentWizard>(shared->accounts, *character); }},
        {"New Teacher", [&] { return std::make_unique<people::NewTeacherWizard>(shared->accounts); }},
        {"New Lesson", [&] { return std::make_unique<authoring::NewLessonWizard>(shared->lesson); }},
        {"New Course", [&] { return std::make_unique<authoring::NewCourseWizard>(shared->lesson, shared->accounts); }},
        {"New Background", [&] { return std::make_unique<authoring::NewBackgroundWizard>(shared->lesson); }},
    };
    for (const auto &[name, make] : wizards) {
        const std::unique_ptr<QWidget> wizard = make();
        // The label after << names the failing wizard in the message.
        EXPECT_EQ(test::unnamedControls(*wizard), QStringList()) << name;
    }
}

// The windows teachers work in name their controls too.
TEST_F(AccessibleNamesTest, TheEditorsNameEveryControl)
{
    results::ResultsTables results;
    // The lesson editor takes this wizard by reference, so it is made once outside the factories
    // and outlives every editor.
    authoring::NewLessonWizard lessonWizard(shared->lesson);
    // A function returning an empty AccountKey, handed to the student and teacher editors.
    const auto nobody = [] { return people::AccountKey{}; };
    const std::vector<std::pair<const char *, std::function<std::unique_ptr<QWidget>()>>> editors = {
        {"Lessons", [&] { return std::make_unique<authoring::LessonEditor>(shared->lesson, *character, lessonWizard); }},
        {"Words", [&] { return std::make_unique<authoring::WordEditor>(shared->lesson, *character); }},
        {"Courses", [&] { return std::make_unique<authoring::CourseEditor>(shared->lesson, shared->accounts); }},
        {"Backgrounds", [&] { return std::make_unique<authoring::BackgroundEditor>(shared->lesson); }},
        {"Praise", [&] { return std::make_unique<authoring::PraiseEditor>(shared->phrases); }},
        {"Students", [&] { return std::make_unique<people::StudentEditor>(shared->accounts, nobody); }},
        {"Teachers", [&] { return std::make_unique<people::TeacherEditor>(shared->accounts, nobody); }},
        {"Test Results", [&] { return std::make_unique<results::ResultsWindow>(results); }},
    };
    for (const auto &[name, make] : editors) {
        const std::unique_ptr<QWidget> editor = make();
        // The label names the failing editor in the message.
        EXPECT_EQ(test::unnamedControls(*editor), QStringList()) << name;
    }
}

} // namespace
