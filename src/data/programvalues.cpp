/*
 * Holds the single ProgramValues object that the whole program shares.
 */
#include "programvalues.h"

namespace vordana {

ProgramValues &ProgramValues::instance()
{
    static ProgramValues values;
    return values;
}

} // namespace vordana
