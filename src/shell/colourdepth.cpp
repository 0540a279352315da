/*
 * Turns a display's bits per pixel into a colour count and makes the advice and paint checks on
 * depths.
 */
#include "colourdepth.h"

namespace vordana::shell {

quint64 colourCount(int bitsPerPixel, int planes)
{
    // Depths or planes out of range give 0; 8 bits on one plane give 256.
    if (bitsPerPixel <= 0 || bitsPerPixel >= 64 || planes <= 0)
        return 0;
    return (quint64(1) << bitsPerPixel) * quint64(planes);
}

bool needsColourAdvice(quint64 colours)
{
    return colours <= 256;
}

bool tooFewBitsToPaint(int bitsPerPixel)
{
    return bitsPerPixel > 0 && bitsPerPixel < 16;
}

} // namespace vordana::shell
