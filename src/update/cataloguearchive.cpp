#include "cataloguearchive.h"

#include "data/paths.h"
#include "base/error.h"
#include "exchange/entrynames.h"
#include "exchange/zipfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace vordana::update {

void unpackCatalogue(const QString &archive, const QString &dir)
{
    exchange::ZipReader zip(archive);
    struct Planned {
        int index;
        QString path;
    };
    QList<Planned> plan;
    for (int i = 0; i < zip.entries().size(); ++i) {
        const exchange::ZipEntry &e = zip.entries().at(i);
        QString why;
        const QString path = exchange::unpackedPath(e.name, &why);
        if (!e.regular)
            why = QStringLiteral("it is a link or a special file");
        if (path.isEmpty() || !e.regular)
            throw Error(QStringLiteral("The lesson list %1 holds the entry \"%2\", which cannot be unpacked safely: "
                                       "%3.")
                            .arg(archive, e.name, why));
        if (!e.directory)
            plan << Planned{i, path};
    }
    // Everything is unpacked beside its place first, so a damaged entry
    // leaves the earlier lesson list whole.
    QTemporaryDir staging(paths::join(dir, QStringLiteral(".unpack-XXXXXX")));
    if (!staging.isValid())
        throw Error(QStringLiteral("The lesson list cannot be unpacked: %1 is not writable.").arg(dir));
    for (const Planned &p : plan) {
        const QString target = paths::join(staging.path(), p.path);
        QDir().mkpath(QFileInfo(target).path());
        zip.extract(p.index, target, {});
    }
    for (const Planned &p : plan) {
        const QString target = paths::join(dir, p.path);
        if (!QDir().mkpath(QFileInfo(target).path()) ||
            std::rename(QFile::encodeName(paths::join(staging.path(), p.path)).constData(),
                        QFile::encodeName(target).constData()) != 0)
            throw Error(QStringLiteral("The lesson list cannot be unpacked: %1 cannot be written.").arg(target));
    }
}

} // namespace vordana::update
