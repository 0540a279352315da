/*
 * Opens the speech module beside the program on first use and keeps it for the rest of the
 * program. When loading fails, the missing-speech text is logged once together with the loader's
 * error, and every call to espeak() then returns nullptr.
 */
#include "espeakapi.h"

#include <QDebug>

namespace vordana::assistant {

LoadedModule<const EspeakApi> loadSpeechModule(const QString &path)
{
    return loadModule<const EspeakApi>(path, speechModuleEntry, QStringLiteral("speech module"));
}

const EspeakApi *espeak()
{
    // A function-local static is initialised once, even when first reached from several threads at
    // the same time.
    static const LoadedModule<const EspeakApi> loaded = [] {
        const LoadedModule<const EspeakApi> module = loadSpeechModule(besideProgram(speechModuleFileName));
        if (!module.object)
            qWarning().noquote() << espeakMissingText()
                                 << QStringLiteral("(%1 beside the program cannot be loaded: %2)")
                                        .arg(QLatin1String(speechModuleFileName), module.error);
        return module;
    }();
    return loaded.object;
}

QString espeakMissingText()
{
    return QStringLiteral("The characters cannot speak: the speech library espeak-ng (libespeak-ng1) is not "
                          "installed. Their words are still shown in the balloon. Please ask the school's "
                          "administrator to install it.");
}

} // namespace vordana::assistant
