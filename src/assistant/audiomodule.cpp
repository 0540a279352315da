#include "audiomodule.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>

#include <dlfcn.h>
#include <mutex>

namespace vordana::assistant {

LoadedAudio loadAudioModule(const QString &path)
{
    void *library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return {nullptr, QString::fromLocal8Bit(dlerror())};
    using Entry = AudioOutput *(*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(library, audioModuleEntry));
    AudioOutput *output = entry ? entry() : nullptr;
    if (!output) {
        dlclose(library);
        return {nullptr, QStringLiteral("%1 is not Vordana's sound module.").arg(path)};
    }
    // The module stays open for the rest of the program.
    return {output, {}};
}

AudioOutput *audioOutput()
{
    static AudioOutput *output = nullptr;
    static std::once_flag once;
    std::call_once(once, [] {
        const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(audioModuleFileName));
        const LoadedAudio loaded = loadAudioModule(path);
        output = loaded.output;
        if (!output)
            qWarning().noquote() << QStringLiteral("Sound is off: the sound module cannot be loaded (%1). Install "
                                                   "Vordana again so that %2 lies beside the program, with the Qt "
                                                   "Multimedia library (libqt6multimedia6).")
                                        .arg(loaded.error, QLatin1String(audioModuleFileName));
    });
    return output;
}

} // namespace vordana::assistant
