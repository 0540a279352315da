// The roster CSV: every row read lies within the file's lines.
#include "fuzzsupport.h"

#include "base/error.h"
#include "people/rostercsv.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray content = vordana::fuzz::bytes(data, size);
    try {
        const QList<vordana::people::RosterRow> rows = vordana::people::readRoster(content);
        const int lines = int(content.count('\n') + content.count('\r')) + 1;
        for (const vordana::people::RosterRow &row : rows)
            if (row.line < 2 || row.lastLine < row.line || row.lastLine > lines)
                std::abort();
    } catch (const vordana::Error &) {
    }
    return 0;
}
