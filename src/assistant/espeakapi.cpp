#include "espeakapi.h"

#include "base/libraryfunctions.h"

#include <QDebug>

#include <mutex>

namespace vordana::assistant {

std::optional<EspeakApi> loadEspeak(const char *fileName)
{
    EspeakApi api{};
    LibraryFunctions library(fileName);
    library.find("espeak_Initialize", api.initialize)
        .find("espeak_SetSynthCallback", api.setSynthCallback)
        .find("espeak_SetVoiceByName", api.setVoiceByName)
        .find("espeak_SetParameter", api.setParameter)
        .find("espeak_Synth", api.synth)
        .find("espeak_Synchronize", api.synchronize);
    if (!library.keep())
        return std::nullopt;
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
