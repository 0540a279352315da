/*
 * Checks the names that come from a lesson package before they become files. unpackedPath
 * normalizes an archive entry name and refuses, with a reason, a name that is empty, absolute,
 * holds a control character, has an empty, "." or ".." part, or names a device. Any other name it
 * returns with a closing slash dropped. The course and lesson checks accept only names that the
 * naming rules' removal of invalid characters leaves unchanged and that do not start with a dot.
 */
#include "entrynames.h"

#include "data/naming.h"
#include "data/paths.h"

#include <QRegularExpression>
#include <QStringList>

namespace vordana::exchange {
namespace {

bool isDeviceName(const QString &part)
{
    static const QRegularExpression device(QStringLiteral("^(CON|PRN|AUX|NUL|COM[0-9]|LPT[0-9])$"),
                                           QRegularExpression::CaseInsensitiveOption);
    // Only the text before the first dot counts, trimmed, so "nul.txt" and "LPT1 .dat" are refused
    // just as "NUL" is.
    const QString stem = part.section(QLatin1Char('.'), 0, 0).trimmed();
    return device.match(stem).hasMatch();
}

bool plainName(const QString &name)
{
    return data::naming::removeInvalidChars(name) == name && !name.startsWith(QLatin1Char('.'));
}

} // namespace

QString unpackedPath(const QString &entryName, QString *why)
{
    const QString path = paths::normalized(entryName);
    const auto refuse = [why](const QString &reason) {
        *why = reason;
        return QString();
    };
    if (path.isEmpty())
        return refuse(QStringLiteral("it has no name"));
    if (path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char(':')))
        return refuse(QStringLiteral("it is an absolute path"));
    for (QChar c : path)
        if (c.unicode() < 32)
            return refuse(QStringLiteral("it holds a control character"));
    QStringList parts = path.split(QLatin1Char('/'));
    // "Course/" splits into "Course" and "", and dropping the empty last part turns the folder
    // entry into "Course". An empty part anywhere else, as in "a//b", is refused in the loop
    // below.
    if (parts.last().isEmpty())
        parts.removeLast(); // a folder entry
    for (const QString &part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return refuse(QStringLiteral("it climbs out of its folder"));
        if (isDeviceName(part))
            return refuse(QStringLiteral("it names a device"));
    }
    return parts.join(QLatin1Char('/'));
}

bool isPlainCoursePath(const QString &coursePath)
{
    return coursePath.isEmpty() || (plainName(coursePath) && !data::naming::isBlank(coursePath));
}

bool isPlainLessonFname(const QString &lessonFname)
{
    return plainName(lessonFname) && !data::naming::isBlank(lessonFname);
}

} // namespace vordana::exchange
