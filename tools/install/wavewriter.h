#pragma once

#include "assistant/speechsynth.h"

#include <QString>

namespace vordana::install {

// Writes the samples as a 16-bit PCM mono RIFF WAVE file. Throws
// vordana::Error naming the file when it cannot be written.
void writeWave(const QString &path, const assistant::Pcm &pcm);

} // namespace vordana::install
