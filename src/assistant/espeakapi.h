#pragma once

#include <QString>
#include <espeak-ng/speak_lib.h>

#include <optional>

namespace vordana::assistant {

// The espeak-ng functions the program calls. espeak-ng is not linked: it and
// the sound libraries it brings are opened when the first speech needs them,
// so they cost nothing at start.
struct EspeakApi {
    int (*initialize)(espeak_AUDIO_OUTPUT output, int bufferLength, const char *path, int options);
    void (*setSynthCallback)(t_espeak_callback *callback);
    espeak_ERROR (*setVoiceByName)(const char *name);
    espeak_ERROR (*setParameter)(espeak_PARAMETER parameter, int value, int relative);
    espeak_ERROR (*synth)(const void *text, size_t size, unsigned int position, espeak_POSITION_TYPE positionType,
                          unsigned int endPosition, unsigned int flags, unsigned int *uniqueIdentifier,
                          void *userData);
    espeak_ERROR (*synchronize)();
};

// Opens the library of that file name and finds every function of the
// table; nothing when the library is missing or lacks one of them.
std::optional<EspeakApi> loadEspeak(const char *fileName);

// The program's espeak-ng ("libespeak-ng.so.1"), opened once on first use
// from any thread; nullptr when it cannot be loaded (then it says so once on
// the program's error output).
const EspeakApi *espeak();

// Why speech cannot be heard when espeak-ng cannot be loaded.
QString espeakMissingText();

} // namespace vordana::assistant
