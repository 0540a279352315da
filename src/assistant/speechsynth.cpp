#include "speechsynth.h"

#include "espeakapi.h"

#include "base/error.h"

#include <mutex>

namespace vordana::assistant {
namespace {

std::mutex synthMutex;
int sampleRate = 0;

int handOn(short *wav, int count, espeak_EVENT *events)
{
    const auto *block = static_cast<const SampleBlock *>(events ? events->user_data : nullptr);
    if (block && wav && count > 0)
        (*block)(sampleRate, wav, count);
    return 0;
}

} // namespace

namespace {

// Starts that espeak-ng once (again when another one is given); call with
// synthMutex held.
void start(const EspeakApi &api)
{
    static const EspeakApi *started = nullptr;
    if (started == &api && sampleRate > 0)
        return;
    sampleRate = api.initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
    if (sampleRate <= 0)
        throw Error(QStringLiteral("Speech cannot be started: the espeak-ng voice data is missing."));
    api.setSynthCallback(handOn);
    started = &api;
}

const EspeakApi &loaded()
{
    const EspeakApi *api = espeak();
    if (!api)
        throw Error(espeakMissingText());
    return *api;
}

} // namespace

void synthesize(const QString &text, const Voice &voice, const SampleBlock &block)
{
    synthesize(loaded(), text, voice, block);
}

void synthesize(const EspeakApi &api, const QString &text, const Voice &voice, const SampleBlock &block)
{
    std::lock_guard<std::mutex> lock(synthMutex);
    start(api);
    // Loading the voice each time also clears what the last sentence left
    // in espeak-ng's echo, so every sentence starts from silence.
    if (api.setVoiceByName(voice.name.toUtf8().constData()) != EE_OK)
        throw Error(QStringLiteral("The speech voice %1 is not available.").arg(voice.name));
    api.setParameter(espeakRATE, voice.rate, 0);
    api.setParameter(espeakPITCH, voice.pitch, 0);
    api.setParameter(espeakRANGE, voice.range, 0);
    const QByteArray utf8 = text.toUtf8();
    api.synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
              const_cast<SampleBlock *>(&block));
    api.synchronize();
}

QList<InstalledVoice> installedVoices(const EspeakApi &api)
{
    std::lock_guard<std::mutex> lock(synthMutex);
    start(api);
    QList<InstalledVoice> out;
    const espeak_VOICE **voices = api.listVoices();
    for (const espeak_VOICE *const *v = voices; v && *v; ++v) {
        // languages: a priority byte, then the tag, repeated; the first tag
        // is the voice's own language.
        const char *languages = (*v)->languages;
        if (languages && languages[0] && languages[1])
            out << InstalledVoice{QString::fromLatin1(languages + 1), QString::fromUtf8((*v)->name)};
    }
    return out;
}

Pcm synthesize(const QString &text, const Voice &voice)
{
    Pcm pcm;
    synthesize(text, voice, [&pcm](int sampleRate, const qint16 *samples, int count) {
        pcm.sampleRate = sampleRate;
        pcm.samples.append(QVector<qint16>(samples, samples + count));
    });
    return pcm;
}

} // namespace vordana::assistant
