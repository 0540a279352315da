#pragma once

#include <QString>

namespace vordana::update {

// The name a submitted package travels under: the number, then the package's
// file name with ".zip" in place of its extension ("4711vdnExport.zip").
QString submissionName(quint32 number, const QString &packageFileName);

// A number from 0 to 99999998, drawn afresh for each submission.
quint32 drawSubmissionNumber();

// Adds file to the ZIP archive under its bare name, deflated at level 9,
// replacing an entry of that name. Throws vordana::Error on failure.
void addToArchive(const QString &archive, const QString &file);

} // namespace vordana::update
