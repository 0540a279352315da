#pragma once

#include <QString>

// How course directories, word tables and result tables are named.
namespace vordana::data::naming {

// Removes the nine characters \ / : * ? " < > | ; keeps everything else.
QString removeInvalidChars(const QString &text);
// Nothing left after removing characters below code 33 from both ends.
bool isBlank(const QString &text);

QString coursePathFor(const QString &courseName);
// The filtered title followed by ".db", at most 34 characters: a long title
// is shortened on whole characters so that ".db" always survives and the
// file is found again.
QString lessonFnameFor(const QString &lessonTitle);
QString resultFnameFor(qint64 studentNumber);

// root/lessons/ and Course_Path/ unless it is blank; with a trailing '/'.
QString courseDirectory(const QString &root, const QString &coursePath);
QString wordTableFile(const QString &root, const QString &coursePath, const QString &lessonFname);
QString resultTableFile(const QString &root, const QString &resultFname);
// The lesson's picture directory, relative: Course_Path/Lesson_Path/.
QString lessonPath(const QString &coursePath, const QString &lessonPathField);

} // namespace vordana::data::naming
