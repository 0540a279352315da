/*
 * Loads the sound module through the shared module loader and keeps the program's one audio
 * output. audioOutput loads it inside a static initialiser, so the load and its warning happen on
 * the first call only, and every later call returns the same pointer, or nullptr if that load
 * failed.
 */
#include "audiomodule.h"

#include <QDebug>

namespace vordana::assistant {

LoadedModule<AudioOutput> loadAudioModule(const QString &path)
{
    return loadModule<AudioOutput>(path, audioModuleEntry, QStringLiteral("sound module"));
}

AudioOutput *audioOutput()
{
    static const LoadedModule<AudioOutput> loaded = [] {
        const LoadedModule<AudioOutput> module = loadAudioModule(besideProgram(audioModuleFileName));
        if (!module.object)
            qWarning().noquote() << QStringLiteral("Sound is off: the sound module cannot be loaded (%1). Install "
                                                   "Vordana again so that %2 lies beside the program, with the Qt "
                                                   "Multimedia library (libqt6multimedia6).")
                                        .arg(module.error, QLatin1String(audioModuleFileName));
        return module;
    }();
    return loaded.object;
}

} // namespace vordana::assistant
