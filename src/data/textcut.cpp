/*
 * Cuts text to a count of UTF-16 units without leaving half a surrogate pair at the end.
 */
#include "textcut.h"

namespace vordana::data {

QString cutToWidth(const QString &text, int width)
{
    if (width >= text.size())
        return text;
    if (width <= 0)
        return {};
    if (text.at(width - 1).isHighSurrogate() && text.at(width).isLowSurrogate())
        --width;
    return text.left(width);
}

} // namespace vordana::data
