#include "naming.h"

#include "paths.h"
#include "textcut.h"

namespace vordana::data::naming {

namespace {
const QString invalidChars = QStringLiteral("\\/:*?\"<>|");
constexpr int lessonFnameWidth = 34;
} // namespace

QString removeInvalidChars(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (!invalidChars.contains(c))
            out += c;
    return out;
}

bool isBlank(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() >= 33)
            return false;
    return true;
}

QString coursePathFor(const QString &courseName)
{
    return removeInvalidChars(courseName);
}

QString lessonFnameFor(const QString &lessonTitle)
{
    const QString ext = QStringLiteral(".db");
    return cutToWidth(removeInvalidChars(lessonTitle), lessonFnameWidth - ext.size()) + ext;
}

QString resultFnameFor(qint64 studentNumber)
{
    return QString::number(studentNumber < 0 ? -studentNumber : studentNumber) + QStringLiteral(".db");
}

QString courseDirectory(const QString &root, const QString &coursePath)
{
    QString dir = paths::join(root, QStringLiteral("lessons")) + QLatin1Char('/');
    if (!isBlank(coursePath))
        dir += coursePath + QLatin1Char('/');
    return dir;
}

QString wordTableFile(const QString &root, const QString &coursePath, const QString &lessonFname)
{
    return courseDirectory(root, coursePath) + lessonFname;
}

QString resultTableFile(const QString &root, const QString &resultFname)
{
    return paths::join(root, QStringLiteral("results")) + QLatin1Char('/') + resultFname;
}

QString lessonPath(const QString &coursePath, const QString &lessonPathField)
{
    return coursePath + QLatin1Char('/') + lessonPathField + QLatin1Char('/');
}

} // namespace vordana::data::naming
