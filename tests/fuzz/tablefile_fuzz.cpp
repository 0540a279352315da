// Opening a table file that came from outside, and reading every record.
#include "fuzzsupport.h"

#include "base/error.h"

#include <QDir>

using namespace vordana;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::writeInput(QStringLiteral("outside.db"), data, size);
    try {
        fuzz::readOutsideTable(path);
    } catch (const Error &) {
    }
    QDir(fuzz::workFolder().path()).removeRecursively();
    QDir().mkpath(fuzz::workFolder().path());
    return 0;
}
