#pragma once

#include <QString>
#include <QStringList>

// How course directories, word tables and result tables are named.
namespace vordana::data::naming {

// Removes the nine characters \ / : * ? " < > | ; keeps everything else.
QString removeInvalidChars(const QString &text);
// Nothing left after removing characters below code 33 from both ends.
bool isBlank(const QString &text);

// New names, made from what a person typed. Both throw vordana::Error, with
// a text saying what to change, when the filtered name is blank or starts
// with a dot (".", ".." and hidden names would leave lessons/ or hide there).
QString coursePathFor(const QString &courseName);
// The filtered title followed by ".db", at most 34 characters: a long title
// is shortened on whole characters so that ".db" always survives and the
// file is found again.
QString lessonFnameFor(const QString &lessonTitle);
QString resultFnameFor(qint64 studentNumber);

// Paths from stored names, which may come from a lesson package. A stored
// name that is absolute or has a part starting with a dot names nothing: the
// result is an empty text, so the caller treats it as not found.
// root/lessons/ and Course_Path/ unless it is blank; with a trailing '/'.
QString courseDirectory(const QString &root, const QString &coursePath);
// Empty also when Lesson_Fname is blank.
QString wordTableFile(const QString &root, const QString &coursePath, const QString &lessonFname);
// Empty when Result_Fname is blank or is not a plain file name in results/
// (a stored name such as "../config.DB" names no file).
QString resultTableFile(const QString &root, const QString &resultFname);
// The lesson's picture directory, relative: Course_Path/Lesson_Path/.
QString lessonPath(const QString &coursePath, const QString &lessonPathField);
// Where a word's picture is looked for, in this order: the lesson's own
// folder (its course directory under lessons/, then Lesson_Path unless it
// is blank), then root/Course_Path/Lesson_Path/, where older installations
// keep them. Each joined with single slashes; a stored name that would leave
// the installation names no place.
QStringList wordPictureFiles(const QString &root, const QString &coursePath, const QString &lessonPathField,
                             const QString &fileName);

} // namespace vordana::data::naming
