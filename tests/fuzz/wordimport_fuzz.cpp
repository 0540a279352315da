// The word-list import: reading the file for a lesson in English or in
// another language (the input's first line names it), and the report of
// what it held.
#include "fuzzsupport.h"

#include "authoring/wordimport.h"
#include "base/error.h"

using namespace vordana::authoring;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = vordana::fuzz::bytes(data, size);
    const qsizetype end = input.indexOf('\n');
    const QString language = end < 0 ? QString() : QString::fromUtf8(input.left(end));
    try {
        const WordFile file = parseWordFile(end < 0 ? input : input.mid(end + 1), language);
        importReport(file, ImportOutcome{});
    } catch (const vordana::Error &) {
    }
    return 0;
}
