/*
 * Decides a login in a fixed order: no name first, then a missing password, then a comparison of
 * the typed password against the hash.
 */
#include "loginrules.h"

#include "people/passwords.h"

namespace vordana::shell {

LoginCheck checkLogin(const QString &chosenName, bool teacherOrAdministrator, const QString &passwordField,
                      const QString &passwordHash, const QString &typedPassword)
{
    if (chosenName.isEmpty())
        return LoginCheck::NoName;
    // An empty password field decides the outcome before the hash is looked at.
    if (passwordField.isEmpty())
        return teacherOrAdministrator ? LoginCheck::PasswordToChoose : LoginCheck::Accepted;
    return people::passwordMatches(typedPassword, passwordHash) ? LoginCheck::Accepted : LoginCheck::WrongPassword;
}

} // namespace vordana::shell
