/*
 * Applies a permission rule, showing the refusal as an error when it fails.
 */
#include "permission.h"

#include "messages.h"

namespace vordana {

bool Permission::check(const QString &refusal) const
{
    if (allows())
        return true;
    Messages::error(refusal);
    return false;
}

} // namespace vordana
