#include "ftplogin.h"

#include "data/fieldnames.h"
#include "data/table.h"

namespace vordana::net {

FtpLogin ftpLogin(const data::Table &config)
{
    const QString user = config.asString(field::FTP_User);
    const QString password = config.asString(field::FTP_Password);
    return {user.isEmpty() ? QStringLiteral("vordana") : user,
            password.isEmpty() ? QStringLiteral("lantern") : password};
}

} // namespace vordana::net
