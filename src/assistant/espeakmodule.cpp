// The speech module: espeak-ng behind the program's EspeakApi, built as
// libvordana_speech.so beside the program and linking espeak-ng alone.
#include "espeakapi.h"

namespace {

// Each method passes its arguments unchanged to the espeak_ function of the same role, so the
// object holds no state.
class EspeakNg final : public vordana::assistant::EspeakApi {
public:
    int initialize(espeak_AUDIO_OUTPUT output, int bufferLength, const char *path, int options) const override
    {
        return espeak_Initialize(output, bufferLength, path, options);
    }
    void setSynthCallback(t_espeak_callback *callback) const override { espeak_SetSynthCallback(callback); }
    espeak_ERROR setVoiceByName(const char *name) const override { return espeak_SetVoiceByName(name); }
    espeak_ERROR setParameter(espeak_PARAMETER parameter, int value, int relative) const override
    {
        return espeak_SetParameter(parameter, value, relative);
    }
    espeak_ERROR synth(const void *text, size_t size, unsigned int position, espeak_POSITION_TYPE positionType,
                       unsigned int endPosition, unsigned int flags, unsigned int *uniqueIdentifier,
                       void *userData) const override
    {
        return espeak_Synth(text, size, position, positionType, endPosition, flags, uniqueIdentifier, userData);
    }
    espeak_ERROR synchronize() const override { return espeak_Synchronize(); }
    // A null voice specification asks espeak-ng for every voice.
    const espeak_VOICE **listVoices() const override { return espeak_ListVoices(nullptr); }
};

} // namespace

// extern "C" keeps the exported name unmangled, and default visibility exports it even from a
// build that hides symbols, so the loader can find it by the name in speechModuleEntry.
extern "C" [[gnu::visibility("default")]] const vordana::assistant::EspeakApi *vordanaSpeech()
{
    // One instance lives for as long as the module is loaded, so the returned pointer stays valid
    // until then.
    static const EspeakNg api;
    return &api;
}
