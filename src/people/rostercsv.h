#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A class roster as a CSV file: UTF-8 (a byte order mark is allowed), a
// header row naming the columns in any order, values separated by commas,
// semicolons or tabs (whichever the header row uses most; spreadsheets in
// much of Europe save with semicolons) and quoted with double quotes where
// they hold the separator or quotes ("" inside quotes is one quote). A line
// break inside quotes is read, and the row shows where it ends, so that the
// plan can refuse it.
namespace vordana::people {

struct RosterRow {
    int line = 0; // where the row starts in the file, the header being line 1
    QString firstName;
    QString initial;
    QString lastName;
    QString grade;
    QString teacher;
    QString birthDate;
    bool extraValues = false; // more values than the header has columns
    int lastLine = 0;         // where the row ends; after line when a quoted value holds a line break
};

// The rows of a roster, blank lines left out. Throws vordana::Error, with a
// text saying what to correct, when the file is not UTF-8, has no header,
// lacks the First Name or Last Name column, names a column twice or names
// one that is not known, or ends inside quotes.
QList<RosterRow> readRoster(const QByteArray &content);

} // namespace vordana::people
