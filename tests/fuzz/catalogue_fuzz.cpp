// Unpacking the catalogue fetched from the vendor: whatever the archive
// holds, nothing lands outside the folder and no link is made.
#include "fuzzsupport.h"

#include "base/error.h"
#include "update/cataloguearchive.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <cstdlib>

using namespace vordana;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString archive = fuzz::writeInput(QStringLiteral("catalogue.zip"), data, size);
    const QString dir = fuzz::workFolder().filePath(QStringLiteral("catalogue"));
    QDir().mkpath(dir);
    try {
        update::unpackCatalogue(archive, dir);
    } catch (const Error &) {
    }
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        if (it.nextFileInfo().isSymLink())
            std::abort();
    const QStringList besides = QDir(fuzz::workFolder().path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    if (besides.size() != 2)
        std::abort();
    QDir(dir).removeRecursively();
    return 0;
}
