#pragma once

#include <QString>

namespace vordana::shell {

// The first steps of creating the main window: clear the start-up flag and
// the silent-creation switch, fix the root directory, and make sure this
// installation's alias "lexhall" exists, adding and saving it (naming the
// root) when it does not.
void prepareRootAndAlias(const QString &executableDirectory);

} // namespace vordana::shell
