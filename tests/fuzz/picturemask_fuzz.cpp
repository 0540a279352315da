// The picture mask: the input's first line is the mask, the rest the value.
// The program's masks are its own, a few dozen characters, so masks past
// 200 characters are left out; the value may be anything.
#include "fuzzsupport.h"

#include "data/picturemask.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString input = QString::fromUtf8(vordana::fuzz::bytes(data, size));
    const qsizetype end = input.indexOf(QLatin1Char('\n'));
    const QString mask = end < 0 ? input : input.left(end);
    const QString value = end < 0 ? QString() : input.mid(end + 1);
    if (mask.size() > 200)
        return 0;
    vordana::data::fitsPictureMask(value, mask);
    return 0;
}
