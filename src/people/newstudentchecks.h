#pragma once

#include <QString>

namespace vordana::people {

// What the New Student Wizard's Finish goes by: whether a guided tour still
// owns the speaking character, and the texts of the three name boxes.
struct NewStudentEntries {
    bool assistantBusy = false;
    QString firstName;
    QString lastName;
    QString loginName;
};

// The message for the first reason Finish must stop, checked in the order
// the user is told about them; empty when the record may be posted.
QString finishRefusal(const NewStudentEntries &entries);

} // namespace vordana::people
