#include "paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace vordana::paths {

QString normalized(const QString &path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

QString join(const QString &dir, const QString &name)
{
    QString d = normalized(dir), n = normalized(name);
    if (d.isEmpty())
        return n;
    if (n.isEmpty())
        return d;
    if (d.endsWith(QLatin1Char('/')))
        d.chop(1);
    if (n.startsWith(QLatin1Char('/')))
        n.remove(0, 1);
    return d + QLatin1Char('/') + n;
}

QString withTrailingSlash(const QString &dir)
{
    QString d = normalized(dir);
    return d.endsWith(QLatin1Char('/')) ? d : d + QLatin1Char('/');
}

QString find(const QString &path)
{
    const QString p = normalized(path);
    if (p.isEmpty() || QFileInfo::exists(p))
        return p;
    const bool absolute = p.startsWith(QLatin1Char('/'));
    const QStringList parts = p.split(QLatin1Char('/'));
    QString done = absolute ? QStringLiteral("/") : QString();
    bool found = true;
    for (int i = absolute ? 1 : 0; i < parts.size(); ++i) {
        const QString &part = parts[i];
        QString next = part;
        if (found && !part.isEmpty() && part != QLatin1String(".") && part != QLatin1String("..")) {
            QDir dir(done.isEmpty() ? QStringLiteral(".") : done);
            if (!QFileInfo::exists(dir.filePath(part))) {
                found = false;
                const QStringList entries =
                    dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
                for (const QString &e : entries)
                    if (e.compare(part, Qt::CaseInsensitive) == 0) {
                        next = e;
                        found = true;
                        break;
                    }
            }
        }
        if (i > (absolute ? 1 : 0))
            done += QLatin1Char('/');
        done += next;
    }
    return done;
}

bool exists(const QString &path)
{
    return QFileInfo::exists(find(path));
}

bool fileExists(const QString &path)
{
    return QFileInfo(find(path)).isFile();
}

bool dirExists(const QString &path)
{
    return QFileInfo(find(path)).isDir();
}

} // namespace vordana::paths
