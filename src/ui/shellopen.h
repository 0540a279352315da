#pragma once

#include <QUrl>

#include <functional>

namespace vordana {

// Hands a document, mail address or web address to the user's default
// program. Failures are not reported. Tests replace the opener to see what
// would be opened.
void openWithShell(const QUrl &url);
void setShellOpener(std::function<void(const QUrl &)> opener);

} // namespace vordana
