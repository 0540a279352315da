#pragma once

#include <QString>

namespace vordana::data {

// The text cut to at most width UTF-16 units, never between the two halves
// of a character outside the basic plane (an emoji stays whole or goes).
QString cutToWidth(const QString &text, int width);

} // namespace vordana::data
