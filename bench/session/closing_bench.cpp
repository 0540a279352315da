// Time from the final OK of a spoken session to the moment its window may
// close: the narrator is in the middle of a sentence with a pile of speech
// queued behind it, as after a brisk practice, and has to stop and leave.
// The goal is well under 0.5 s. Run:
//   QT_QPA_PLATFORM=offscreen bin/bench_session_closing
#include "assistant/desktopagentcontrol.h"
#include "session/narrator.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <benchmark/benchmark.h>

using namespace vordana;

namespace {

constexpr int patienceMs = 20000;
constexpr int queuedWords = 30;

bool completed(const QSignalSpy &spy, const assistant::AgentRequest &request)
{
    for (const QList<QVariant> &args : spy)
        if (args[0].value<assistant::AgentRequest>() == request)
            return true;
    return false;
}

void NarratorLeavesAfterTheFinalOk(benchmark::State &state)
{
    QWidget window;
    window.setGeometry(300, 300, 632, 455);
    window.show();
    for (auto _ : state) {
        auto owned = std::make_unique<assistant::DesktopAgentControl>();
        assistant::DesktopAgentControl &control = *owned;
        session::Narrator narrator(std::move(owned));
        QSignalSpy done(&control, &assistant::AgentControl::RequestComplete);
        narrator.LoadNarrator({QStringLiteral("Peedy"), QStringLiteral("peedy.acs")}, window);
        narrator.NarratorSpeak(QStringLiteral("Hello Anna. Lets start your practice session."));
        for (int i = 0; i < queuedWords; ++i) {
            narrator.NarratorSpeak(QStringLiteral("WELL DONE ANNA!"));
            narrator.NarratorSpeak(QStringLiteral("RABBIT!"));
            narrator.NarratorSpeak(QStringLiteral("THE RABBIT HOPS ACROSS THE GARDEN!"));
        }
        // Into the greeting, so a sentence is under way.
        if (!QTest::qWaitFor([&] { return done.count() >= 2; }, patienceMs)) {
            state.SkipWithError("the narrator did not start speaking");
            return;
        }
        QElapsedTimer clock;
        clock.start();
        narrator.hideNarratorAtOnce();
        const assistant::AgentRequest hide = narrator.HideRequest();
        if (!QTest::qWaitFor([&] { return completed(done, hide); }, patienceMs)) {
            state.SkipWithError("the narrator never left");
            return;
        }
        narrator.UnloadNarrator();
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    }
}

BENCHMARK(NarratorLeavesAfterTheFinalOk)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
