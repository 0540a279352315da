#include "paths.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <dirent.h>

#include <algorithm>
#include <cstring>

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

namespace {

// The entries of dir named part in any letter case, in the order they are
// tried: the exact spelling first, then the others sorted case-sensitively.
// The directory is read by name only: nothing is asked of each entry, so a
// large directory on the way (a home or a temporary folder) costs little.
QStringList spellings(const QString &dir, const QString &part)
{
    QStringList others;
    bool exact = false;
    DIR *d = opendir(QFile::encodeName(dir).constData());
    if (!d)
        return others;
    while (const dirent *e = readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
            continue;
        const QString name = QFile::decodeName(e->d_name);
        if (name == part)
            exact = true;
        else if (name.compare(part, Qt::CaseInsensitive) == 0)
            others << name;
    }
    closedir(d);
    std::sort(others.begin(), others.end());
    if (exact)
        others.prepend(part);
    return others;
}

struct Match {
    QStringList parts; // every part, in its chosen spelling
    int found = 0;     // how many leading parts exist
};

// Matches the parts after chosen, whose spellings all exist. Every spelling
// of a part is tried in turn until the whole rest exists; when none leads
// there, the spelling that matches the most parts wins, and parts that do
// not exist keep the spelling given.
Match resolve(const QStringList &parts, const QStringList &chosen)
{
    const qsizetype i = chosen.size();
    if (i == parts.size())
        return {chosen, int(i)};
    const QString &part = parts[i];
    if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
        return resolve(parts, chosen + QStringList{part});
    const QString joined = chosen.join(QLatin1Char('/'));
    const QString dir = chosen.isEmpty() ? QStringLiteral(".") : joined.isEmpty() ? QStringLiteral("/") : joined;
    Match best{chosen + parts.mid(i), int(i)};
    for (const QString &spelling : spellings(dir, part)) {
        Match m = resolve(parts, chosen + QStringList{spelling});
        if (m.found == parts.size())
            return m;
        if (m.found > best.found)
            best = std::move(m);
    }
    return best;
}

} // namespace

QString find(const QString &path)
{
    const QString p = normalized(path);
    if (p.isEmpty() || QFileInfo::exists(p))
        return p;
    return resolve(p.split(QLatin1Char('/')), {}).parts.join(QLatin1Char('/'));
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
