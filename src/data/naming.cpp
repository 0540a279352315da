/*
 * Turns typed course names and lesson titles into folder and file names, and builds paths under
 * the installation root from stored names. A new name is filtered of the forbidden characters and
 * then passed to checkNewName, which throws with a message for the person. A stored name is
 * checked with staysInside instead and gives an empty text when it could lead elsewhere. Every
 * path goes through paths::normalized or paths::join, so a back slash counts as a separator.
 */
#include "naming.h"

#include "paths.h"
#include "textcut.h"
#include "base/error.h"

#include <QStringList>

namespace vordana::data::naming {

namespace {
const QString invalidChars = QStringLiteral("\\/:*?\"<>|");
const QString lessonExt = QStringLiteral(".db");
// The width includes ".db", so a stem keeps at most 31 characters.
constexpr int lessonFnameWidth = 34;

// Whether a name below lessons/ stays there: it is relative and none of its
// parts starts with a dot, which also rules out "." and "..".
bool staysInside(const QString &relative)
{
    // Normalizing first makes "..\\x" split into "..", which is then refused.
    const QString path = paths::normalized(relative);
    if (path.startsWith(QLatin1Char('/')))
        return false;
    // Empty parts, as in "a//b", pass; "a/.hidden" fails on its second part.
    for (const QString &part : path.split(QLatin1Char('/')))
        if (part.startsWith(QLatin1Char('.')))
            return false;
    return true;
}

// Refuses a new folder or file name made from what a person typed when it
// is blank or could lead outside lessons/.
void checkNewName(const QString &given, const QString &made, const QString &what)
{
    // Blankness is tested first, so "   " gets the blank message rather than the dot one.
    if (isBlank(made))
        throw Error(QStringLiteral("The name \"%1\" leaves no %2 name once the characters \\ / : * ? \" < > | "
                                   "are left out. Please choose another name.")
                        .arg(given, what));
    if (!staysInside(made))
        throw Error(QStringLiteral("The name \"%1\" would make the %2 name \"%3\", which starts with a dot. "
                                   "Please choose a name that does not start with a dot.")
                        .arg(given, what, made));
}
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
    const QString path = removeInvalidChars(courseName);
    checkNewName(courseName, path, QStringLiteral("folder"));
    return path;
}

QString lessonFnameFor(const QString &lessonTitle)
{
    // A 40-character title is cut to 31 characters and gets ".db", giving 34.
    const QString stem = cutToWidth(removeInvalidChars(lessonTitle), lessonFnameWidth - lessonExt.size());
    // The check runs on the cut stem, which is the name actually used.
    checkNewName(lessonTitle, stem, QStringLiteral("file"));
    return stem + lessonExt;
}

QString resultFnameFor(qint64 studentNumber)
{
    // The sign is dropped, so -42 and 42 both give "42.db".
    return QString::number(studentNumber < 0 ? -studentNumber : studentNumber) + QStringLiteral(".db");
}

QString courseDirectory(const QString &root, const QString &coursePath)
{
    const QString dir = paths::join(root, QStringLiteral("lessons")) + QLatin1Char('/');
    // A blank course path means lessons/ itself.
    if (isBlank(coursePath))
        return dir;
    if (!staysInside(coursePath))
        return {};
    return dir + coursePath + QLatin1Char('/');
}

QString wordTableFile(const QString &root, const QString &coursePath, const QString &lessonFname)
{
    const QString dir = courseDirectory(root, coursePath);
    if (dir.isEmpty() || isBlank(lessonFname) || !staysInside(lessonFname))
        return {};
    return dir + lessonFname;
}

QString resultTableFile(const QString &root, const QString &resultFname)
{
    const QString name = paths::normalized(resultFname);
    // Any slash left after normalizing is refused, so "a\\b" names nothing either.
    if (isBlank(name) || name.contains(QLatin1Char('/')) || !staysInside(name))
        return {};
    return paths::join(root, QStringLiteral("results")) + QLatin1Char('/') + name;
}

QString lessonPath(const QString &coursePath, const QString &lessonPathField)
{
    // Nothing is checked here: ("French", "L1") gives "French/L1/", and a blank course gives
    // "/L1/".
    return coursePath + QLatin1Char('/') + lessonPathField + QLatin1Char('/');
}

QStringList wordPictureFiles(const QString &root, const QString &coursePath, const QString &lessonPathField,
                             const QString &fileName)
{
    if (isBlank(fileName) || !staysInside(fileName) || !staysInside(lessonPathField) || !staysInside(coursePath))
        return {};
    // A blank part becomes empty, and join then returns just the other side, so no empty folder
    // appears.
    const auto named = [](const QString &part) { return isBlank(part) ? QString() : part; };
    const QString inLesson = paths::join(named(lessonPathField), fileName);
    // With root "/r", course "C", lesson "L" and "p.jpg" this gives "/r/lessons/C/L/p.jpg" and
    // "/r/C/L/p.jpg".
    return {paths::join(courseDirectory(root, coursePath), inLesson),
            paths::join(paths::join(root, named(coursePath)), inLesson)};
}

} // namespace vordana::data::naming
