#pragma once

#include <QString>

namespace vordana::people {

// A new student's login name: the first name, one blank and the last name,
// cut to the width of the Login_Name field (15 characters).
QString MakeLoginName(const QString &firstName, const QString &lastName);

} // namespace vordana::people
