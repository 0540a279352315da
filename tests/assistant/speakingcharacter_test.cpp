// The shared character service and the tour helper, against a recording
// stand-in for the character component.
#include "assistant/speakingcharacter.h"
#include "assistant/placement.h"
#include "assistant/tour.h"
#include "support/recordingagent.h"
#include "support/scriptedmessages.h"

#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

using namespace vordana;
using namespace vordana::assistant;

namespace {

// The fixture hands the RecordingAgent to SpeakingCharacter as a unique_ptr and keeps a raw
// pointer to read the recorded calls and to complete requests. The button sits at (40, 50) in a
// panel at (20, 30), which is (60, 80) in the window's client area.
struct SpeakingCharacterTest : ::testing::Test {
    SpeakingCharacterTest()
    {
        auto owned = std::make_unique<test::RecordingAgent>();
        agent = owned.get();
        form = std::make_unique<SpeakingCharacter>(std::move(owned));
        window.setGeometry(100, 80, 500, 400);
        panel = new QWidget(&window);
        panel->setGeometry(20, 30, 300, 200);
        button = new QPushButton(QStringLiteral("Next"), panel);
        button->move(40, 50);
    }

    // The failed-load test reads from this what message boxes were shown.
    test::ScriptedMessages messages;
    test::RecordingAgent *agent;
    std::unique_ptr<SpeakingCharacter> form;
    QWidget window;
    QWidget *panel;
    QPushButton *button;
};

TEST_F(SpeakingCharacterTest, TourIsIssuedAtOnceAndOwnsTheCharacterUntilTheHideCompletes)
{
    // Adding thankYou() appends the Play Greet, the thank-you speech and Hide 0 seen at the end of
    // the expected calls.
    const Tour steps = Tour{say(QStringLiteral("Hello!")), play(QStringLiteral("Explain")), pointAt(*button)} + thankYou();
    // Returns true once the tour is issued; every step reaches the agent before the call returns,
    // without waiting for any completion.
    ASSERT_TRUE(runTour(*form, window, steps));

    // The button sits at (60, 80) inside the window's client area. The window
    // leaves 100 pixels on its left, too few, so the character stands at its
    // right edge, a third of its height above the button.
    const QRect frame = window.frameGeometry();
    // The difference between the frame and client heights is the title bar, added to turn the
    // button's client y of 80 into a screen y.
    const int titleBar = frame.height() - window.height();
    // MoveTo x is frame.right() + 1, just right of the frame. Its y is the button's screen y less
    // 33, a third of the 100-pixel height rounded down. GestureAt adds only the frame x on the
    // horizontal axis.
    const QStringList expected = {
        QStringLiteral("Connected 1"),
        QStringLiteral("Load Merlin merlin.acs"),
        QStringLiteral("LanguageID 1033"),
        QStringLiteral("Show 0"),
        QStringLiteral("Speak Hello!|"),
        QStringLiteral("Play Explain"),
        QStringLiteral("MoveTo %1 %2 1000").arg(frame.right() + 1).arg(frame.y() + titleBar + 80 - 33),
        QStringLiteral("GestureAt %1 %2").arg(frame.x() + 60).arg(frame.y() + titleBar + 80),
        QStringLiteral("Play Greet"),
        QStringLiteral("Speak Thank you for your attention!|"),
        QStringLiteral("Hide 0"),
    };
    EXPECT_EQ(agent->calls, expected);
    EXPECT_TRUE(form->Busy());
    EXPECT_EQ(form->CharacterName(), QStringLiteral("Merlin"));
    // The hide's request is the last one the agent handed out, and it is the only completion that
    // ends the tour.
    EXPECT_EQ(form->HideRequest(), agent->lastRequest);

    // A second click while the tour plays does nothing.
    agent->calls.clear();
    // While busy, runTour refuses and returns false without issuing anything.
    EXPECT_FALSE(runTour(*form, window, steps));
    EXPECT_TRUE(agent->calls.isEmpty());

    // Other completions are ignored; the hide's completion unloads.
    agent->complete(AgentRequest(1));
    EXPECT_TRUE(form->Busy());
    agent->complete(form->HideRequest());
    EXPECT_EQ(agent->calls, QStringList{QStringLiteral("Unload Merlin")});
    EXPECT_FALSE(form->Busy());
    EXPECT_EQ(form->CurrentCharacter(), nullptr);

    // And the next tour can start, here with another guide.
    agent->calls.clear();
    // The last argument picks another character and file; mid(1, 1) skips the "Connected 1" entry.
    EXPECT_TRUE(runTour(*form, window, {say(QStringLiteral("Hi"))}, {QStringLiteral("Robby"), QStringLiteral("robby.acs")}));
    EXPECT_EQ(agent->calls.mid(1, 1), QStringList{QStringLiteral("Load Robby robby.acs")});
}

// The explained window is closed, hidden or deleted in each case. Each must synchronously give
// StopAll, Hide 1 and Unload, then leave the form idle with no character.
TEST_F(SpeakingCharacterTest, ATourEndsWithTheWindowItExplains)
{
    const struct {
        const char *how;
        bool takeOver;
        std::function<void(QWidget &)> leave;
    } cases[] = {
        {"closed", false, [](QWidget &w) { w.close(); }},
        {"hidden", false, [](QWidget &w) { w.hide(); }},
        {"deleted", false, [](QWidget &w) { delete &w; }},
        {"closed, character taken over", true, [](QWidget &w) { w.close(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        auto *explained = new QWidget;
        explained->setGeometry(100, 80, 300, 200);
        auto *inside = new QPushButton(QStringLiteral("OK"), explained);
        inside->move(20, 30);
        explained->show();
        const Tour steps = Tour{say(QStringLiteral("Hello!")), pointAt(*inside)} + thankYou();
        // In the take-over case the character is loaded and left idle beforehand, so takeOverTour
        // starts from a loaded character, yet ending the window still unloads it.
        if (c.takeOver) {
            // As at a first start: loaded, then left for the window's tour.
            form->LoadCharacter(QStringLiteral("Merlin"), QStringLiteral("merlin.acs"));
            form->setBusy(false);
        }
        ASSERT_TRUE(c.takeOver ? takeOverTour(*form, *explained, steps) : runTour(*form, *explained, steps));
        // Saved before the window goes so that the tour's original hide completion can be
        // delivered late; it must issue nothing, because the character is already unloaded.
        const AgentRequest tourHide = form->HideRequest();
        agent->calls.clear();
        c.leave(*explained);
        EXPECT_EQ(agent->calls, (QStringList{QStringLiteral("StopAll"), QStringLiteral("Hide 1"),
                                             QStringLiteral("Unload Merlin")}));
        EXPECT_FALSE(form->Busy());
        EXPECT_EQ(form->CurrentCharacter(), nullptr);
        agent->calls.clear();
        agent->complete(tourHide);
        EXPECT_TRUE(agent->calls.isEmpty());
        // The deleted case has already destroyed the widget. For the other cases, destroying it
        // afterwards must not end anything a second time.
        if (std::string(c.how) != "deleted")
            delete explained;
        EXPECT_TRUE(agent->calls.isEmpty());
    }
}

TEST_F(SpeakingCharacterTest, AFinishedTourIsNotEndedAgainByItsWindow)
{
    window.show();
    ASSERT_TRUE(runTour(*form, window, {say(QStringLiteral("Hello!"))}));
    agent->complete(form->HideRequest());
    // A new tour of another window owns the character now.
    QWidget other;
    other.show();
    ASSERT_TRUE(runTour(*form, other, {say(QStringLiteral("Hello again!"))}));
    agent->calls.clear();
    window.close();
    EXPECT_TRUE(agent->calls.isEmpty());
    EXPECT_TRUE(form->Busy());
    other.close();
    EXPECT_FALSE(form->Busy());
}

TEST_F(SpeakingCharacterTest, FailedLoadShowsTheErrorAndLeavesLaterRequestsHarmless)
{
    agent->loadError = QStringLiteral("The character file \"wizard.acs\" cannot be loaded.");
    // runTour still returns true because the tour was issued, but after the failed Load nothing
    // more reaches the agent.
    EXPECT_TRUE(runTour(*form, window, Tour{say(QStringLiteral("Hello")), pointAt(*button)} + thankYou(),
                        {QStringLiteral("Wizard"), QStringLiteral("wizard.acs")}));

    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].icon, Messages::Icon::Error);
    EXPECT_EQ(messages.shown()[0].buttons, Messages::Buttons::Ok);
    EXPECT_EQ(messages.texts()[0], agent->loadError);
    EXPECT_FALSE(form->Busy());
    EXPECT_EQ(agent->calls, (QStringList{QStringLiteral("Connected 1"), QStringLiteral("Load Wizard wizard.acs")}));

    // With no character loaded, both the balloon request and a completion are dropped, so the call
    // count stays at 2.
    form->EnableBalloon();
    agent->complete(AgentRequest());
    EXPECT_EQ(agent->calls.size(), 2);
    EXPECT_FALSE(form->Busy());
}

TEST_F(SpeakingCharacterTest, FailedLoadAfterAFinishedTourDoesNotReachTheOldCharacter)
{
    // An empty tour still loads and hides; completing the hide unloads, so the later failed load
    // leaves no character for SpeakText or HideCharacter to reach.
    runTour(*form, window, {});
    agent->complete(form->HideRequest());
    agent->loadError = QStringLiteral("no such character");
    agent->calls.clear();
    form->LoadCharacter(QStringLiteral("Merlin"), QStringLiteral("merlin.acs"));
    form->SpeakText(QStringLiteral("Anyone there?"));
    form->HideCharacter();
    EXPECT_EQ(agent->calls, (QStringList{QStringLiteral("Connected 1"), QStringLiteral("Load Merlin merlin.acs")}));
}

TEST_F(SpeakingCharacterTest, EnableBalloonSetsBitZeroAndKeepsTheOthers)
{
    form->LoadCharacter(QStringLiteral("Genie"), QStringLiteral("genie.acs"));
    // Only bit 0 is set: 0 becomes 1, 6 becomes 7, and 1 stays 1.
    for (const auto &[before, after] : {std::pair{0, 1}, std::pair{6, 7}, std::pair{1, 1}}) {
        agent->balloonStyle = before;
        form->EnableBalloon();
        EXPECT_EQ(agent->balloonStyle, after) << "style before: " << before;
    }
}

TEST(Placement, GestureTargetsAddTheTitleBar)
{
    struct Case {
        const char *what;
        WindowFrame frame;
        int left, top;
        QPoint gesture;
    };
    // The title bar is the third frame value less the fourth (430 - 400 = 30, or 420 - 400 = 20)
    // and is added to y; x is the frame x plus left. For example, 100 + 200 = 300 and 50 + 120 +
    // 30 = 200, while -50 + 30 = -20 and -20 + 40 + 20 = 40.
    const Case cases[] = {
        {"title bar is added", {100, 50, 430, 400}, 200, 120, {300, 200}},
        {"near the left edge", {0, 0, 430, 400}, 10, 40, {10, 70}},
        {"window partly off screen", {-50, -20, 420, 400}, 30, 40, {-20, 40}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(gestureTarget(c.frame, c.left, c.top), c.gesture);
    }
}

// The character (120 by 100 unless told) stands beside the window it
// explains, inside the screen, and covers it only where nothing else fits.
TEST(Placement, TheCharacterStandsBesideTheWindowInsideTheScreen)
{
    const QRect screen(0, 0, 1280, 1024);
    struct Case {
        const char *what;
        QRect screen, window;
        QPoint control;
        QSize character;
        QPoint expected;
    };
    const QSize merlin(120, 100);
    // The character goes left of the window (300 - 120 = 180) at the control's y less a third of
    // its height (260 - 33 = 227). It switches sides for a control in the right half or when the
    // left has no room (50 < 120). For a full-width window it goes above or below, and any result
    // is clamped into the screen, as with 1010 - 33 = 977 becoming 1024 - 100 = 924.
    const Case cases[] = {
        {"left of the window at the control's height", screen, {300, 200, 600, 400}, {340, 260}, merlin, {180, 227}},
        {"a third of its height, rounded down", screen, {300, 200, 600, 400}, {340, 260}, {120, 102}, {180, 226}},
        {"right of the window for a control in its right half", screen, {300, 200, 600, 400}, {850, 260}, merlin,
         {900, 227}},
        {"right when the left has no room", screen, {50, 200, 800, 400}, {100, 260}, merlin, {850, 227}},
        {"left when the right has no room", screen, {400, 200, 820, 400}, {1100, 260}, merlin, {280, 227}},
        {"exactly room enough on the left", screen, {120, 200, 1100, 400}, {130, 260}, merlin, {0, 227}},
        {"a control near the top stays on the screen", screen, {300, 0, 600, 400}, {340, 10}, merlin, {180, 0}},
        {"a control near the bottom stays on the screen", screen, {300, 600, 600, 424}, {340, 1010}, merlin,
         {180, 924}},
        {"a window as wide as the screen: above it", screen, {0, 300, 1280, 400}, {100, 350}, merlin, {0, 200}},
        {"... or below it, nearer the control", screen, {0, 300, 1280, 400}, {600, 680}, merlin, {480, 700}},
        {"a window filling the screen: just left of the control", screen, {0, 0, 1280, 1024}, {400, 300}, merlin,
         {280, 267}},
        {"... never off the screen", screen, {0, 0, 1280, 1024}, {10, 20}, merlin, {0, 0}},
        {"a window partly off the screen", screen, {-50, 100, 600, 400}, {-20, 140}, merlin, {550, 107}},
        {"a second screen to the right", {1280, 0, 1024, 768}, {1500, 100, 600, 400}, {1540, 140}, merlin,
         {1380, 107}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QPoint at = placeBeside(c.screen, c.window, c.control, c.character);
        EXPECT_EQ(at, c.expected);
        EXPECT_TRUE(c.screen.contains(QRect(at, c.character))) << "off the screen";
    }
}

// A balloon 250 wide over a character 120 wide: centred over it, but kept
// off the window the character stands beside where the screen has room.
TEST(Placement, TheBalloonKeepsOffTheWindowBesideTheCharacter)
{
    const QRect screen(0, 0, 1280, 1024);
    const QRect window(300, 200, 600, 400);
    struct Case {
        const char *what;
        QRect character, window;
        int expected;
    };
    // Beside the window, the balloon ends at the window's left (300 - 250 = 50) or begins at its
    // right (900). A balloon that would leave the screen is clamped, to 0 on the left or to 1280 -
    // 250 = 1030 on the right.
    const Case cases[] = {
        {"no window: centred", {180, 227, 120, 100}, {}, 114},
        {"left of the window: ends where the window begins", {180, 227, 120, 100}, window, 50},
        {"right of the window: begins where the window ends", {900, 227, 120, 100}, window, 900},
        {"overlapping the window's edge a little: still beside it", {897, 227, 120, 100}, window, 900},
        {"over the window, as a narrator on its edge: centred", {300, 100, 120, 100}, window, 234},
        {"left with too little screen: as far left as the screen goes", {0, 227, 120, 100}, {120, 200, 600, 400}, 0},
        {"right at the screen's edge: inside the screen", {1160, 227, 120, 100}, {500, 200, 659, 400}, 1030},
        {"far from the window: centred", {20, 227, 120, 100}, {800, 200, 300, 400}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const int left = balloonLeft(screen, c.character, c.window, 250);
        EXPECT_EQ(left, c.expected);
        EXPECT_TRUE(screen.contains(QRect(left, 0, 250, 10))) << "off the screen";
    }
}

TEST(Placement, NarratorSitsOnTheWindowsTopEdgeOrAtTheScreenTop)
{
    // The narrator target is the window top less the given height (300 - 128 = 172); above the
    // screen top it is clamped to 0.
    EXPECT_EQ(narratorTarget({200, 300, 500, 470}, 128), QPoint(200, 172));
    EXPECT_EQ(narratorTarget({200, 100, 500, 470}, 128), QPoint(200, 0));
}

TEST(Placement, ScreenCoordinatesAreSixteenBit)
{
    // Values outside the 16-bit range are clamped to 32767 or -32768, not wrapped.
    const std::pair<int, qint16> cases[] = {{1234, 1234}, {-5, -5}, {40000, 32767}, {-40000, -32768}};
    for (const auto &[in, out] : cases)
        EXPECT_EQ(toScreenCoordinate(in), out) << in;
}

} // namespace
