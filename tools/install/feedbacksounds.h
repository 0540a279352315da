#pragma once

#include "assistant/speechsynth.h"

namespace vordana::install {

// A bright rising three-note chime, played after a right answer.
assistant::Pcm rightChime();
// A soft, low two-note buzz, played after a wrong answer.
assistant::Pcm wrongBuzz();

} // namespace vordana::install
