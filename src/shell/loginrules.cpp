#include "loginrules.h"

#include "people/passwords.h"

namespace vordana::shell {

LoginCheck checkLogin(const QString &chosenName, bool teacherOrAdministrator, const QString &passwordField,
                      const QString &passwordHash, const QString &typedPassword)
{
    if (chosenName.isEmpty())
        return LoginCheck::NoName;
    if (passwordField.isEmpty())
        return teacherOrAdministrator ? LoginCheck::PasswordToChoose : LoginCheck::Accepted;
    return people::passwordMatches(typedPassword, passwordHash) ? LoginCheck::Accepted : LoginCheck::WrongPassword;
}

QString lastFourDigitsOnly(const QString &ssNumber)
{
    QString shown = ssNumber;
    int keep = 4;
    for (qsizetype i = shown.size() - 1; i >= 0; --i) {
        if (!shown[i].isDigit())
            continue;
        if (keep > 0)
            --keep;
        else
            shown[i] = QLatin1Char('*');
    }
    return shown;
}

} // namespace vordana::shell
