#pragma once

#include "accounts.h"

namespace vordana::data {
class Table;
}

namespace vordana::people {

// Deletes the current student record: refused with a message for the
// account the user is logged in with and for the last account that can
// manage the installation; otherwise asks first, then asks whether the
// student's result table goes too. A new record not posted yet is simply
// discarded. True when a record was deleted or discarded.
bool deleteCurrentStudent(data::Table &students, data::Table &teachers, const AccountKey &loggedIn,
                          const QString &rootDirectory);
// The same for the current teacher record (teachers have no result table).
bool deleteCurrentTeacher(data::Table &teachers, data::Table &students, const AccountKey &loggedIn);

} // namespace vordana::people
