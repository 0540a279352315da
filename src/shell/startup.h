#pragma once

#include <QString>

namespace vordana::shell {

// The first steps of creating the main window: clear the start-up flag and
// the silent-creation switch, fix the root directory, and make sure this
// installation's alias "lexhall" exists, adding and saving it (naming the
// root) when it does not. The alias names the database server the
// installation keeps its tables on, when it has one.
void prepareRootAndAlias(const QString &executableDirectory);

// What a run does before the shared tables open through the
// alias: prepareRootAndAlias, then the root becomes the working directory,
// so relative names (recordings, lesson pictures) are found below it.
void enterRoot(const QString &executableDirectory);

} // namespace vordana::shell
