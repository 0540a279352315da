#include "textcut.h"

namespace vordana::data {

QString cutToWidth(const QString &text, int width)
{
    if (text.size() <= width)
        return text;
    if (width <= 0)
        return {};
    int cut = width;
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut);
}

} // namespace vordana::data
