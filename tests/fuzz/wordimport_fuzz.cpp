// The word-list import: reading the file, and the report of what it held.
#include "fuzzsupport.h"

#include "authoring/wordimport.h"
#include "base/error.h"

using namespace vordana::authoring;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        const WordFile file = parseWordFile(vordana::fuzz::bytes(data, size));
        importReport(file, ImportOutcome{});
    } catch (const vordana::Error &) {
    }
    return 0;
}
