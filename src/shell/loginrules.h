#pragma once

#include <QString>

// The decisions of the login window that need no window.
namespace vordana::shell {

enum class LoginCheck { NoName, Accepted, WrongPassword, PasswordToChoose };

// The outcome of "OK" for the name shown in the list and the account that
// is current: no name; an account without a password, which a student may
// use as it is while a teacher or an administrator must first choose a
// password; or the typed password checked against the account's hash
// (letter case ignored).
LoginCheck checkLogin(const QString &chosenName, bool teacherOrAdministrator, const QString &passwordField,
                      const QString &passwordHash, const QString &typedPassword);

} // namespace vordana::shell
