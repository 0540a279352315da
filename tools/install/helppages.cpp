/*
 * Copies every file under the resource directory :/documentation, subdirectories included, into
 * the documentation directory with the same relative layout, and counts what it copied.
 */
#include "helppages.h"

#include "data/paths.h"
#include "base/error.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace vordana::install {

int copyHelpPages(const QString &documentationDir)
{
    const QString source = QStringLiteral(":/documentation");
    int count = 0;
    QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        // The resource prefix is cut off, so ":/documentation/fundraiser/index.htm" loses its
        // first 15 characters and becomes "/fundraiser/index.htm" under documentationDir.
        const QString to = paths::join(documentationDir, from.mid(source.size()));
        // The subdirectory is made first; QFile::copy does not overwrite, so an existing target
        // also ends in the error.
        if (!QDir().mkpath(QFileInfo(to).path()) || !QFile::copy(from, to))
            throw Error(QStringLiteral("Cannot write the help page %1.").arg(to));
        // Files from the resources are read-only; the copies belong to the school.
        QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        // Only reached after a successful copy, since any failure throws.
        ++count;
    }
    return count;
}

} // namespace vordana::install
