/*
 * Picks a translucent black or white backing for label text by comparing contrast ratios computed
 * from relative luminance, using the WCAG formulas for sRGB colours.
 */
#include "labelcontrast.h"

#include <cmath>

namespace vordana::session {
namespace {

constexpr int backingAlpha = 225;

double linear(double channel)
{
    // Converts an sRGB channel to linear light: a straight segment up to 0.04045, a 2.4 power
    // curve above it.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

double luminance(const QColor &colour)
{
    const QColor c = colour.toRgb();
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor backingFor(const QColor &text)
{
    const QColor dark(Qt::black);
    const QColor light(Qt::white);
    // A tie goes to black; an alpha of 225 out of 255 lets the picture show faintly through.
    QColor backing = contrastRatio(text, dark) >= contrastRatio(text, light) ? dark : light;
    backing.setAlpha(backingAlpha);
    return backing;
}

} // namespace vordana::session
