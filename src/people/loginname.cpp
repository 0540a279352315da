/*
 * Joins first and last name with one blank and cuts the result to the width of the Login_Name
 * field.
 */
#include "loginname.h"

#include "data/tables.h"

namespace vordana::people {

QString MakeLoginName(const QString &firstName, const QString &lastName)
{
    // The width is read once, on the first call, from the student table; teacher names are cut to
    // it too.
    static const int width = data::tables::students().field(field::Login_Name)->size;
    return (firstName + QLatin1Char(' ') + lastName).left(width);
}

} // namespace vordana::people
