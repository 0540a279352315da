#include "espeakapi.h"

#include <QDebug>

#include <dlfcn.h>
#include <mutex>

namespace vordana::assistant {

namespace {

template<typename Function>
bool find(void *library, const char *name, Function *&function)
{
    function = reinterpret_cast<Function *>(dlsym(library, name));
    return function != nullptr;
}

} // namespace

std::optional<EspeakApi> loadEspeak(const char *fileName)
{
    void *library = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return std::nullopt;
    EspeakApi api{};
    const bool complete = find(library, "espeak_Initialize", api.initialize)
                          && find(library, "espeak_SetSynthCallback", api.setSynthCallback)
                          && find(library, "espeak_SetVoiceByName", api.setVoiceByName)
                          && find(library, "espeak_SetParameter", api.setParameter)
                          && find(library, "espeak_Synth", api.synth)
                          && find(library, "espeak_Synchronize", api.synchronize);
    if (!complete) {
        dlclose(library);
        return std::nullopt;
    }
    // The library stays open for the rest of the program.
    return api;
}

const EspeakApi *espeak()
{
    static std::optional<EspeakApi> api;
    static std::once_flag once;
    std::call_once(once, [] {
        api = loadEspeak("libespeak-ng.so.1");
        if (!api)
            qWarning().noquote() << espeakMissingText();
    });
    return api ? &*api : nullptr;
}

QString espeakMissingText()
{
    return QStringLiteral("The characters cannot speak: the speech library espeak-ng (libespeak-ng1) is not "
                          "installed. Their words are still shown in the balloon. Please ask the school's "
                          "administrator to install it.");
}

} // namespace vordana::assistant
