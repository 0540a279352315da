#pragma once

#include <QString>

namespace vordana::data {

// Checks a value against a picture mask: '#' a digit, '?' a letter, '@' any
// character, '[...]' an optional part, '{a,b}' one of the alternatives,
// ';' takes the next character literally; anything else stands for itself.
// Example: "#[#]/#[#]/##[##]" accepts "1/2/03" and "12/31/2003".
bool fitsPictureMask(const QString &value, const QString &mask);

} // namespace vordana::data
