// Listing and checking a lesson package: its entries are listed, every name
// is checked, the entries that pass are unpacked (up to a size) and the
// tables among them opened as outside tables.
#include "fuzzsupport.h"

#include "base/error.h"
#include "data/paths.h"
#include "exchange/entrynames.h"
#include "exchange/zipfiles.h"

#include <QDir>
#include <QFileInfo>

using namespace vordana;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString package = fuzz::writeInput(QStringLiteral("vdnExport.VDZ"), data, size);
    const QString dir = fuzz::workFolder().filePath(QStringLiteral("unpacked"));
    try {
        exchange::ZipReader zip(package);
        for (int i = 0; i < zip.entries().size(); ++i) {
            const exchange::ZipEntry &e = zip.entries().at(i);
            QString why;
            const QString path = exchange::unpackedPath(e.name, &why);
            if (path.isEmpty() || !e.regular || e.directory || e.size > (1 << 20))
                continue;
            const QString target = paths::join(dir, path);
            if (!QDir().mkpath(QFileInfo(target).path()) || QFileInfo::exists(target))
                continue;
            try {
                zip.extract(i, target, {});
                if (path.endsWith(QLatin1String(".db"), Qt::CaseInsensitive))
                    fuzz::readOutsideTable(target);
            } catch (const Error &) {
            }
        }
    } catch (const Error &) {
    }
    QDir(dir).removeRecursively();
    return 0;
}
