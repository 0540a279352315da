#pragma once

#include <QColor>

// How a label's text stays readable over any picture: it sits on a backing
// chosen from the text's own colour.
namespace vordana::session {

// Relative luminance of an opaque colour, 0 (black) to 1 (white).
double luminance(const QColor &colour);
// Contrast ratio of two opaque colours, 1 (none) to 21 (black on white).
double contrastRatio(const QColor &a, const QColor &b);
// The backing behind a text of this colour: near-black for light text,
// near-white for dark text, whichever stands further from it; opaque enough
// that the picture behind hardly lowers the contrast.
QColor backingFor(const QColor &text);

} // namespace vordana::session
