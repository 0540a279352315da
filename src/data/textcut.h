#pragma once

#include <QString>

namespace vordana::data {

// The first width UTF-16 units of text, one fewer when the cut would split a
// surrogate pair, so a character is either kept whole or left out.
QString cutToWidth(const QString &text, int width);

} // namespace vordana::data
