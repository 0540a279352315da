// Our real character component, with real windows on the offscreen platform.
#include "assistant/speakingcharacter.h"
#include "assistant/balloonwindow.h"
#include "assistant/characterart.h"
#include "assistant/characterwindow.h"
#include "assistant/desktopagentcontrol.h"
#include "assistant/desktopcharacter.h"
#include "assistant/tour.h"
#include "support/scriptedmessages.h"
#include "base/error.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace vordana;
using namespace vordana::assistant;

namespace {

// Milliseconds each wait for a request or the balloon may take before the test fails.
constexpr int patienceMs = 20000;

// The share of a picture's pixels that are not transparent.
double coverage(const QImage &image)
{
    // Converted so qAlpha reads every pixel the same way, whatever format the grab produced.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    qint64 drawn = 0;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            drawn += qAlpha(argb.pixel(x, y)) > 0;
    return double(drawn) / (argb.width() * argb.height());
}

// The first argument of each RequestComplete emission, in the order they were emitted.
QList<AgentRequest> completedIn(const QSignalSpy &spy)
{
    QList<AgentRequest> out;
    for (const QList<QVariant> &args : spy)
        out << args[0].value<AgentRequest>();
    return out;
}

bool waitFor(const QSignalSpy &spy, const AgentRequest &request)
{
    // qWaitFor keeps processing events while it waits, which lets the queue be worked off; true
    // once the request is among the completed ones.
    return QTest::qWaitFor([&] { return completedIn(spy).contains(request); }, patienceMs);
}

// Connects the control before loading, then looks the character up by name; the dynamic_cast on a
// reference throws std::bad_cast if the character is of another type.
DesktopCharacter &load(DesktopAgentControl &agent, const QString &name, const QString &file)
{
    agent.SetConnected(true);
    agent.Characters().Load(name, file);
    return dynamic_cast<DesktopCharacter &>(*agent.Characters().Character(name));
}

TEST(DesktopAgent, EachCharacterLoadsShowsInItsOwnWindowAndIsDrawn)
{
    // The file names differ in case, such as "GENIE.ACS" and "Robby.acs", and each must still
    // load.
    const std::pair<QString, QString> characters[] = {{"Merlin", "merlin.acs"},
                                                      {"Genie", "GENIE.ACS"},
                                                      {"Peedy", "peedy.acs"},
                                                      {"Robby", "Robby.acs"}};
    for (const auto &[name, file] : characters) {
        SCOPED_TRACE(name.toStdString());
        DesktopAgentControl agent;
        // Made before any request, so no completion is missed.
        QSignalSpy done(&agent, &AgentControl::RequestComplete);
        DesktopCharacter &character = load(agent, name, file);
        EXPECT_GT(character.Width(), 0);
        EXPECT_GT(character.Height(), 0);

        const AgentRequest shown = character.Show(false);
        // Show returns its request at once; the window appears only when the queue reaches it.
        EXPECT_FALSE(character.window().isVisible()) << "a call only queues";
        ASSERT_TRUE(waitFor(done, shown));

        CharacterWindow &window = character.window();
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.windowTitle(), name);
        EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(window.size(), QSize(character.Width(), character.Height()));
        // Between 20% and 90% covered: the character is drawn, yet some of the window stays
        // transparent.
        const double drawn = coverage(window.grab().toImage());
        EXPECT_GT(drawn, 0.2);
        EXPECT_LT(drawn, 0.9);

        const QImage portrait = characterPortrait(name, 96);
        EXPECT_EQ(portrait.size(), QSize(96, 96));
        // (48, 40) lies inside the 96 by 96 portrait and (2, 2) in its corner, so the two pixels
        // must differ.
        EXPECT_NE(portrait.pixel(48, 40), portrait.pixel(2, 2)) << "the character is drawn on the background";
    }
    // An unknown name gives a null image.
    EXPECT_TRUE(characterPortrait(QStringLiteral("Clippy"), 96).isNull());
}

TEST(DesktopAgent, OnlyTheFourCharacterFilesLoad)
{
    DesktopAgentControl agent;
    agent.SetConnected(true);
    // Loading an unknown file must throw an Error whose text quotes the file name, and must leave
    // no character under that name.
    try {
        agent.Characters().Load(QStringLiteral("Clippy"), QStringLiteral("clippy.acs"));
        FAIL() << "an unknown character file loaded";
    } catch (const Error &e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("\"clippy.acs\""))) << e.text().toStdString();
    }
    EXPECT_EQ(agent.Characters().Character(QStringLiteral("Clippy")), nullptr);
}

TEST(DesktopAgent, QueueIsWorkedOffInOrderWithTheHideReportedLast)
{
    DesktopAgentControl agent;
    QSignalSpy done(&agent, &AgentControl::RequestComplete);
    // Lower-case "genie.acs" here, where the first test loads "GENIE.ACS".
    DesktopCharacter &character = load(agent, QStringLiteral("Genie"), QStringLiteral("genie.acs"));
    // All requests are queued in one go; each call returns its request without waiting.
    const QList<AgentRequest> issued = {
        character.Show(false),
        character.Speak(QStringLiteral("Hello there!"), QString()),
        character.Play(QStringLiteral("Greet")),
        character.MoveTo(40, 60, 300),
        character.GestureAt(600, 20),
        character.Play(QStringLiteral("Blink")),
        character.Speak(QStringLiteral("Goodbye!"), QString()),
        character.Hide(false),
    };
    ASSERT_TRUE(waitFor(done, issued.last()));
    // Completion order must equal issue order exactly, with nothing extra.
    EXPECT_EQ(completedIn(done), issued);
    EXPECT_FALSE(character.window().isVisible());
    // The window keeps the MoveTo position after it is hidden.
    EXPECT_EQ(character.window().pos(), QPoint(40, 60));
}

TEST(DesktopAgent, DropPendingLetsTheRequestUnderWayFinishAndDropsTheRest)
{
    DesktopAgentControl agent;
    QSignalSpy done(&agent, &AgentControl::RequestComplete);
    DesktopCharacter &character = load(agent, QStringLiteral("Peedy"), QStringLiteral("peedy.acs"));
    ASSERT_TRUE(waitFor(done, character.Show(true)));
    const AgentRequest underWay = character.Speak(QStringLiteral("One."), QString());
    const AgentRequest dropped[] = {character.Speak(QStringLiteral("Two."), QString()),
                                    character.Play(QStringLiteral("Greet"))};
    // Spins the event loop once so the first Speak has begun before the queue is dropped.
    QTest::qWait(0); // the first request begins
    character.DropPending();
    const AgentRequest after = character.Speak(QStringLiteral("Three."), QString());
    ASSERT_TRUE(waitFor(done, after));
    const QList<AgentRequest> completed = completedIn(done);
    // Only the last two completions are compared, because the Show above completed earlier.
    EXPECT_EQ(completed.mid(completed.size() - 2), (QList<AgentRequest>{underWay, after}));
    for (const AgentRequest &r : dropped)
        EXPECT_FALSE(completed.contains(r));
}

TEST(DesktopAgent, StopAllEndsEvenTheSentenceUnderWaySoAHideComesAtOnce)
{
    DesktopAgentControl agent;
    QSignalSpy done(&agent, &AgentControl::RequestComplete);
    DesktopCharacter &character = load(agent, QStringLiteral("Merlin"), QStringLiteral("merlin.acs"));
    ASSERT_TRUE(waitFor(done, character.Show(true)));
    const AgentRequest longSentence = character.Speak(
        QStringLiteral("This is a long sentence that would take many seconds to say to its very end, and more."),
        QString());
    const AgentRequest next = character.Speak(QStringLiteral("Next."), QString());
    // Waiting for the balloon ensures the long sentence is under way before StopAll.
    ASSERT_TRUE(QTest::qWaitFor([&] { return character.balloon().isVisible(); }, patienceMs));
    character.StopAll();
    // Checked right after StopAll, without returning to the event loop, so the balloon must be
    // hidden at once.
    EXPECT_FALSE(character.balloon().isVisible());
    const AgentRequest hidden = character.Hide(true);
    ASSERT_TRUE(waitFor(done, hidden));
    EXPECT_FALSE(character.window().isVisible());
    // A short extra wait lets a late completion show up before the checks that it never came.
    QTest::qWait(50);
    EXPECT_FALSE(completedIn(done).contains(longSentence));
    EXPECT_FALSE(completedIn(done).contains(next));
}

TEST(DesktopAgent, UnknownAnimationIsRefusedWhenQueued)
{
    DesktopAgentControl agent;
    DesktopCharacter &character = load(agent, QStringLiteral("Robby"), QStringLiteral("robby.acs"));
    // The throw comes from Play itself, when the request is queued.
    EXPECT_THROW(character.Play(QStringLiteral("Moonwalk")), Error);
}

TEST(DesktopAgent, BalloonShowsTheShownTextOfAMapTagOnlyWhileSwitchedOn)
{
    DesktopAgentControl agent;
    QSignalSpy done(&agent, &AgentControl::RequestComplete);
    DesktopCharacter &character = load(agent, QStringLiteral("Peedy"), QStringLiteral("peedy.acs"));
    character.Show(true);
    // A raw string, so the backslashes of the \Map tag reach Speak; the balloon must show the
    // tag's second quoted text.
    const AgentRequest said = character.Speak(QStringLiteral(R"(Hello, I am \Map="Pee dee"="Peedy"\!)"), QString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return character.balloon().isVisible(); }, patienceMs));
    EXPECT_EQ(character.balloon().text(), QStringLiteral("Hello, I am Peedy!"));
    ASSERT_TRUE(waitFor(done, said));
    // 1.2 s after the request completes, the balloon must be gone.
    QTest::qWait(1200);
    EXPECT_FALSE(character.balloon().isVisible());

    // Clears only the BalloonOn bit and keeps the other style bits.
    character.SetBalloonStyle(character.BalloonStyle() & ~BalloonOn);
    const AgentRequest quiet = character.Speak(QStringLiteral("Nobody reads this."), QString());
    bool appeared = false;
    // Checks the balloon on every poll while waiting, so even a brief appearance is caught.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        appeared = appeared || character.balloon().isVisible();
        return completedIn(done).contains(quiet);
    }, patienceMs));
    EXPECT_FALSE(appeared);
}

TEST(DesktopAgent, TwoControlsRunTheSameCharacterIndependently)
{
    // Each control loads its own Merlin; a request on one must not complete on the other's spy.
    DesktopAgentControl tours;
    DesktopAgentControl narrator;
    QSignalSpy tourDone(&tours, &AgentControl::RequestComplete);
    QSignalSpy narratorDone(&narrator, &AgentControl::RequestComplete);
    DesktopCharacter &a = load(tours, QStringLiteral("Merlin"), QStringLiteral("merlin.acs"));
    DesktopCharacter &b = load(narrator, QStringLiteral("Merlin"), QStringLiteral("merlin.acs"));
    const AgentRequest shownA = a.Show(true);
    // Only a MoveTo, so b is never shown while a is.
    const AgentRequest shownB = b.MoveTo(10, 0, 0);
    ASSERT_TRUE(waitFor(tourDone, shownA));
    ASSERT_TRUE(waitFor(narratorDone, shownB));
    EXPECT_FALSE(completedIn(tourDone).contains(shownB));
    EXPECT_FALSE(completedIn(narratorDone).contains(shownA));
    EXPECT_TRUE(a.window().isVisible());
    EXPECT_FALSE(b.window().isVisible());
}

TEST(DesktopAgent, SharedServiceRunsATourToTheEndAndUnloads)
{
    test::ScriptedMessages messages;
    // The reference is taken before ownership moves into the SpeakingCharacter, so the test can
    // still inspect the control.
    auto owned = std::make_unique<DesktopAgentControl>();
    DesktopAgentControl &agent = *owned;
    SpeakingCharacter form(std::move(owned));
    QWidget window;
    window.setGeometry(300, 200, 400, 300);
    // runTour returns while the tour still plays, and Busy stays true until it ends.
    ASSERT_TRUE(runTour(form, window, Tour{say(QStringLiteral("This is the window."))} + thankYou()));
    EXPECT_TRUE(form.Busy());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.Busy(); }, patienceMs));
    // After the tour no Merlin is left loaded.
    EXPECT_EQ(agent.Characters().Character(QStringLiteral("Merlin")), nullptr);
    EXPECT_TRUE(messages.texts().isEmpty());

    // An unknown file loaded through the form must produce exactly one message naming the file and
    // leave the form idle.
    form.LoadCharacter(QStringLiteral("Wizard"), QStringLiteral("wizard.acs"));
    EXPECT_FALSE(form.Busy());
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("wizard.acs")));
}

} // namespace
