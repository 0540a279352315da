#pragma once

#include <QString>

namespace vordana::data {
class Table;
}

namespace vordana::net {

// The login of the vendor's FTP server.
struct FtpLogin {
    QString userName;
    QString password;
};

// The login kept in the current record of the installation's config.DB
// (FTP_User, FTP_Password); an empty field is no login.
FtpLogin ftpLogin(const data::Table &config);

} // namespace vordana::net
