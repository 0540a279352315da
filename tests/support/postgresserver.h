#pragma once

#include <QString>
#include <QTemporaryDir>

namespace vordana::test {

// A PostgreSQL server of the test's own (Debian's postgresql: initdb and
// pg_ctl), listening only on a socket in a private folder under the test's
// temporary folder, without TCP. Run as root, the server's programs run as
// the user nobody, since PostgreSQL refuses to run as root. Throws
// std::runtime_error, with the programs' output, when it cannot start.
class PostgresServer {
public:
    PostgresServer();
    ~PostgresServer();
    PostgresServer(const PostgresServer &) = delete;
    PostgresServer &operator=(const PostgresServer &) = delete;

    // A new empty database on the server; returns the address of it in
    // libpq's key=value form.
    QString newDatabase();
    // The address of a database on this server.
    QString address(const QString &database) const;
    QString socketFolder() const { return socketFolder_; }

    void stop();
    void start();

    // Whether Debian's postgresql is installed here.
    static bool installed();

private:
    QString templateCluster();
    void runAsServerUser(const QString &program, const QStringList &arguments);

    QTemporaryDir dir_;
    QString binDir_;
    QString dataFolder_;
    QString socketFolder_;
    int databases_ = 0;
};

} // namespace vordana::test
