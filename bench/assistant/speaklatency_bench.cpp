// Time from SpeakText of a five-word sentence to the first audio sample
// handed to the output (the real component, offscreen, no sound device
// needed): the clock is read as the player says it has started. The wait
// sleeps in the event loop, as the program does; QTest::qWaitFor naps 10 ms
// between looks and would measure its naps. The loop itself returns only
// after the speech balloon, laid out in the same event after the samples
// are handed on, so its return would count the balloon too.
// Run: QT_QPA_PLATFORM=offscreen bin/assistant_speak_bench
#include "assistant/speakingcharacter.h"
#include "assistant/desktopagentcontrol.h"
#include "assistant/speechplayer.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>

using namespace vordana::assistant;

namespace {

// Runs the event loop until the player starts, or for 10 s at most.
bool waitUntilStarted(SpeechPlayer &player, const QSignalSpy &started)
{
    QEventLoop loop;
    QObject::connect(&player, &SpeechPlayer::started, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    if (started.count() == 0)
        loop.exec();
    return started.count() > 0;
}

// language: the espeak-ng language Merlin speaks in, his own voice on top.
void speakToFirstSample(benchmark::State &state, const QString &language, const QString &sentence)
{
    auto owned = std::make_unique<DesktopAgentControl>();
    DesktopAgentControl &agent = *owned;
    SpeakingCharacter form(std::move(owned));
    QSignalSpy done(&agent, &AgentControl::RequestComplete);
    form.LoadCharacter(QStringLiteral("Merlin"), QStringLiteral("merlin.acs"));
    form.ShowCharacter();
    if (!QTest::qWaitFor([&] { return done.count() == 1; }, 10000)) {
        state.SkipWithError("the character did not appear");
        return;
    }
    form.CurrentCharacter()->SetSpeechLanguage(language);
    SpeechPlayer *player = agent.findChild<SpeechPlayer *>();
    QSignalSpy started(player, &SpeechPlayer::started);
    QElapsedTimer clock;
    qint64 handedOn = 0;
    QObject::connect(player, &SpeechPlayer::started, player, [&] { handedOn = clock.nsecsElapsed(); });
    for (auto _ : state) {
        started.clear();
        done.clear();
        clock.start();
        form.SpeakText(sentence);
        if (!waitUntilStarted(*player, started)) {
            state.SkipWithError("speech never started");
            return;
        }
        state.SetIterationTime(handedOn / 1e9);
        // Let the sentence finish so the next one starts on an empty queue.
        if (!QTest::qWaitFor([&] { return done.count() > 0; }, 20000)) {
            state.SkipWithError("speech never finished");
            return;
        }
    }
}

void SpeakToFirstSample(benchmark::State &state)
{
    speakToFirstSample(state, QStringLiteral("en"), QStringLiteral("Please spell the word elephant."));
}

void SpeakToFirstSampleSpanish(benchmark::State &state)
{
    speakToFirstSample(state, QStringLiteral("es"), QStringLiteral("Por favor, escribe la palabra elefante."));
}

BENCHMARK(SpeakToFirstSampleSpanish)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(11)->ReportAggregatesOnly(true);
BENCHMARK(SpeakToFirstSample)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(11)->ReportAggregatesOnly(true);

} // namespace
