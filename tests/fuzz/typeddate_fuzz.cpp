// The typed date: whatever is read as a date is shown as a text that reads
// back as the same date.
#include "fuzzsupport.h"

#include "ui/datetext.h"

#include <cstdlib>

using vordana::ui::TypedDate;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const TypedDate typed = vordana::ui::parseTypedDate(QString::fromUtf8(vordana::fuzz::bytes(data, size)));
    if (typed.kind != TypedDate::Kind::Date)
        return 0;
    const TypedDate again = vordana::ui::parseTypedDate(vordana::ui::dateText(typed.date));
    if (again.kind != TypedDate::Kind::Date || again.date != typed.date)
        std::abort();
    return 0;
}
