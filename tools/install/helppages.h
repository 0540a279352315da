#pragma once

#include <QString>

namespace vordana::install {

// Copies the help pages (index.htm, fundraiser/index.htm and the pages and
// style sheet they link to) into the directory documentation. Returns the
// number of files written; throws vordana::Error when one cannot be written.
int copyHelpPages(const QString &documentationDir);

} // namespace vordana::install
