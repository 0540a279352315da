#pragma once

#include "base/moduleloader.h"

#include <QString>
#include <espeak-ng/speak_lib.h>

namespace vordana::assistant {

// The espeak-ng operations the program uses, as the speech module gives
// them. The module (built beside the program, linking espeak-ng) is opened
// when the first speech needs it, so espeak-ng and the sound libraries it
// brings cost nothing at start. Each call does what the espeak_ function of
// that name does.
class EspeakApi {
public:
    virtual ~EspeakApi() = default;
    virtual int initialize(espeak_AUDIO_OUTPUT output, int bufferLength, const char *path, int options) const = 0;
    virtual void setSynthCallback(t_espeak_callback *callback) const = 0;
    virtual espeak_ERROR setVoiceByName(const char *name) const = 0;
    virtual espeak_ERROR setParameter(espeak_PARAMETER parameter, int value, int relative) const = 0;
    virtual espeak_ERROR synth(const void *text, size_t size, unsigned int position, espeak_POSITION_TYPE positionType,
                               unsigned int endPosition, unsigned int flags, unsigned int *uniqueIdentifier,
                               void *userData) const = 0;
    virtual espeak_ERROR synchronize() const = 0;
    // Every voice espeak-ng has (no variants), ending with nullptr; nullptr
    // when espeak-ng cannot be started.
    virtual const espeak_VOICE **listVoices() const = 0;
};

// The speech module's file and the function it exports, which returns its
// EspeakApi.
inline constexpr char speechModuleFileName[] = "libvordana_speech.so";
inline constexpr char speechModuleEntry[] = "vordanaSpeech";

// Opens the speech module at that path.
LoadedModule<const EspeakApi> loadSpeechModule(const QString &path);

// The program's speech module, opened once on first use from any thread;
// nullptr when it cannot be loaded (then it says so once on the program's
// error output).
const EspeakApi *espeak();

// Why speech cannot be heard when the speech module cannot be loaded.
QString espeakMissingText();

} // namespace vordana::assistant
