// The picture mask: the input's first line is the mask, the rest the value.
#include "fuzzsupport.h"

#include "data/picturemask.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString input = QString::fromUtf8(vordana::fuzz::bytes(data, size));
    const qsizetype end = input.indexOf(QLatin1Char('\n'));
    const QString mask = end < 0 ? input : input.left(end);
    const QString value = end < 0 ? QString() : input.mid(end + 1);
    vordana::data::fitsPictureMask(value, mask);
    return 0;
}
