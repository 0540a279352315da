/*
 * Builds the FTP login from the FTP_User and FTP_Password fields of the given table.
 */
#include "ftplogin.h"

#include "data/fieldnames.h"
#include "data/table.h"

namespace vordana::net {

FtpLogin ftpLogin(const data::Table &config)
{
    return {config.asString(field::FTP_User), config.asString(field::FTP_Password)};
}

} // namespace vordana::net
