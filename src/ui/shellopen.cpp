/*
 * Opens a URL through a replaceable function kept in a function-local static; while none is set,
 * QDesktopServices opens it.
 */
#include "shellopen.h"

#include <QDesktopServices>

namespace vordana {
namespace {
std::function<void(const QUrl &)> &opener()
{
    static std::function<void(const QUrl &)> current;
    return current;
}
} // namespace

void openWithShell(const QUrl &url)
{
    if (opener())
        opener()(url);
    else
        QDesktopServices::openUrl(url);
}

void setShellOpener(std::function<void(const QUrl &)> opener_)
{
    opener() = std::move(opener_);
}

} // namespace vordana
