#pragma once

#include "audiooutput.h"

#include "base/moduleloader.h"

namespace vordana::assistant {

// The sound module: the one part of the program built with Qt Multimedia,
// kept beside the program and loaded when the first sound is played, so
// Qt Multimedia and the sound libraries it brings cost nothing at start.
inline constexpr char audioModuleFileName[] = "libvordana_audio.so";
// The function the module exports; it returns the module's audio output.
inline constexpr char audioModuleEntry[] = "vordanaAudioOutput";

// Opens the module at that path and finds its audio output.
LoadedModule<AudioOutput> loadAudioModule(const QString &path);

// The program's audio output: the module beside the program, opened once on
// first use. nullptr when it cannot be loaded; sound is silent then, as on a
// machine without an audio output, and the reason is told once on the
// program's error output.
AudioOutput *audioOutput();

} // namespace vordana::assistant
