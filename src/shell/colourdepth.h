#pragma once

#include <QtGlobal>

namespace vordana::shell {

// Colours a display can show: 2 to the bits per pixel, times the planes.
quint64 colourCount(int bitsPerPixel, int planes = 1);
// Screens of 256 colours or fewer get the advice window.
bool needsColourAdvice(quint64 colours);
// Qt cannot paint windows on screens of fewer than 16 bits per pixel; the
// program then stops before it creates any. An unknown depth (0) counts as
// paintable.
bool tooFewBitsToPaint(int bitsPerPixel);

} // namespace vordana::shell
