// The floor of speech latency: espeak-ng synthesising the whole sentence
// through its library into memory, in Merlin's voice (in English, and on
// the Spanish voice for the Spanish sentence), set once. Also shows when
// espeak-ng hands over its first samples.
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <espeak-ng/speak_lib.h>

#include <cstring>

namespace {

const char *sentence = "Please spell the word elephant.";

QElapsedTimer clock;
qint64 firstSampleNs = -1;

int firstBlock(short *wav, int count, espeak_EVENT *)
{
    if (wav && count > 0 && firstSampleNs < 0)
        firstSampleNs = clock.nsecsElapsed();
    return 0;
}

bool startEspeak(const char *voice = "en-us+grandpa")
{
    static const bool started = [] {
        if (espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0) <= 0)
            return false;
        espeak_SetSynthCallback(firstBlock);
        return true;
    }();
    if (!started || espeak_SetVoiceByName(voice) != EE_OK)
        return false;
    espeak_SetParameter(espeakRATE, 150, 0);
    espeak_SetParameter(espeakPITCH, 42, 0);
    espeak_SetParameter(espeakRANGE, 60, 0);
    return true;
}

void synthesizeOnce()
{
    firstSampleNs = -1;
    clock.start();
    espeak_Synth(sentence, std::strlen(sentence) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    espeak_Synchronize();
}

void WholeSentence(benchmark::State &state)
{
    sentence = "Please spell the word elephant.";
    if (!startEspeak()) {
        state.SkipWithError("espeak-ng cannot start");
        return;
    }
    for (auto _ : state) {
        synthesizeOnce();
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    }
}
BENCHMARK(WholeSentence)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(11)->ReportAggregatesOnly(true);

void FirstSamples(benchmark::State &state)
{
    sentence = "Please spell the word elephant.";
    if (!startEspeak()) {
        state.SkipWithError("espeak-ng cannot start");
        return;
    }
    for (auto _ : state) {
        synthesizeOnce();
        state.SetIterationTime(firstSampleNs / 1e9);
    }
}
// A fixed count: timed by its first samples alone, it would otherwise run
// thousands of whole sentences to fill its minimum time.
BENCHMARK(FirstSamples)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100)->Repetitions(11)->ReportAggregatesOnly(true);

void WholeSentenceSpanish(benchmark::State &state)
{
    sentence = "Por favor, escribe la palabra elefante.";
    if (!startEspeak("es+grandpa")) {
        state.SkipWithError("espeak-ng has no Spanish voice");
        return;
    }
    for (auto _ : state) {
        synthesizeOnce();
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    }
}
BENCHMARK(WholeSentenceSpanish)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(11)->ReportAggregatesOnly(true);

} // namespace
