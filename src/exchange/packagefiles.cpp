/*
 * Swaps a path's extension. A dot counts only after the last '/', so "a.b/c" with ".db" becomes
 * "a.b/c.db".
 */
#include "packagefiles.h"

namespace vordana::exchange {

QString withExtension(const QString &path, const QString &extension)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return (dot > slash ? path.left(dot) : path) + extension;
}

} // namespace vordana::exchange
