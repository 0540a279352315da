/*
 * Runs a private PostgreSQL server for tests. The constructor finds the newest installed server
 * and copies a template cluster, made once by initdb, into a fresh data folder. It then starts
 * pg_ctl on a socket in a private folder. Every server program goes through runAsServerUser, which
 * uses nobody under root and throws with the program's output when it fails. newDatabase creates
 * numbered databases through a connection to the postgres database, and the destructor stops the
 * server before the temporary folder is removed.
 */
#include "postgresserver.h"

#include "data/connection.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

#include <pwd.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace vordana::test {
namespace {

// The newest server version installed under /usr/lib/postgresql.
QString serverBinDir()
{
    QDir versions(QStringLiteral("/usr/lib/postgresql"));
    QStringList found = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Names sort by their number, so 9 comes before 16; a name that is not a number counts as 0
    // and sorts first.
    std::sort(found.begin(), found.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
    for (auto it = found.crbegin(); it != found.crend(); ++it) {
        const QString bin = versions.filePath(*it + QStringLiteral("/bin"));
        if (QFileInfo(bin + QStringLiteral("/initdb")).isExecutable())
            return bin;
    }
    return {};
}

// Gives the folder to the user nobody (a server run by root runs as nobody).
void handToServerUser(const QString &path)
{
    // Only root needs the hand-over; otherwise the server runs as the calling user, who already
    // owns the folder.
    if (geteuid() != 0)
        return;
    const passwd *nobody = getpwnam("nobody");
    if (!nobody || chown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid) != 0)
        throw std::runtime_error("cannot give the server's folder to the user nobody");
}

} // namespace

bool PostgresServer::installed()
{
    return !serverBinDir().isEmpty();
}

PostgresServer::PostgresServer() : binDir_(serverBinDir())
{
    if (binDir_.isEmpty())
        throw std::runtime_error("PostgreSQL is not installed: run scripts/install-deps.sh");
    if (!dir_.isValid())
        throw std::runtime_error("cannot make a temporary directory for the server");
    // The server user must reach its folders inside the test's own.
    chmod(QFile::encodeName(dir_.path()).constData(), 0711);
    dataFolder_ = dir_.filePath(QStringLiteral("data"));
    socketFolder_ = dir_.filePath(QStringLiteral("s"));
    QDir().mkpath(dataFolder_);
    QDir().mkpath(socketFolder_);
    handToServerUser(dataFolder_);
    handToServerUser(socketFolder_);
    // PostgreSQL refuses a data folder that others can enter, so it is closed again after the
    // hand-over.
    chmod(QFile::encodeName(dataFolder_).constData(), 0700);
    // The trailing /. makes cp copy the template's contents, hidden files included, into the data
    // folder that already exists.
    runAsServerUser(QStringLiteral("cp"), {QStringLiteral("-a"), templateCluster() + QStringLiteral("/."), dataFolder_});
    start();
}

// A fresh cluster takes seconds to make, so one is made once per user and
// server version and each server starts from a copy of it.
QString PostgresServer::templateCluster()
{
    // The version is the name of the bin folder's parent: /usr/lib/postgresql/16/bin gives 16.
    const QString version = QFileInfo(QFileInfo(binDir_).path()).fileName();
    const QString cluster =
        QDir::temp().filePath(QStringLiteral("vordana-pg-template-%1-%2").arg(geteuid()).arg(version));
    // PG_VERSION is present only once initdb has finished, and only a finished cluster is renamed
    // to this path.
    if (QFileInfo::exists(cluster + QStringLiteral("/PG_VERSION")))
        return cluster;
    QTemporaryDir making(cluster + QStringLiteral(".making-XXXXXX"));
    if (!making.isValid())
        throw std::runtime_error("cannot make a folder for the server's template");
    chmod(QFile::encodeName(making.path()).constData(), 0700);
    handToServerUser(making.path());
    // Built in a uniquely named sibling and renamed only afterwards, so no other test can copy a
    // half-made cluster.
    runAsServerUser(binDir_ + QStringLiteral("/initdb"),
                    {QStringLiteral("-D"), making.path(), QStringLiteral("-U"), QStringLiteral("vordana"),
                     QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                     QStringLiteral("--locale=C"), QStringLiteral("--no-sync")});
    // Another test may have made it meanwhile; either copy will do.
    if (::rename(QFile::encodeName(making.path()).constData(), QFile::encodeName(cluster).constData()) == 0)
        making.setAutoRemove(false);
    // When the rename failed, making still removes its own folder on return, and the cluster
    // already in place is used.
    return cluster;
}

PostgresServer::~PostgresServer()
{
    try {
        stop();
    } catch (const std::exception &) {
        // The folder goes anyway; a server still running ends with it.
    }
}

void PostgresServer::runAsServerUser(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (geteuid() == 0)
        process.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("nobody"),
                                                             QStringLiteral("--"), program} + arguments);
    else
        process.start(program, arguments);
    // Waits up to two minutes; a timeout, a crash or a nonzero exit all throw with the program's
    // merged output.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error((program + QStringLiteral(" failed: ") +
                                  QString::fromLocal8Bit(process.readAll()))
                                     .toStdString());
}

void PostgresServer::start()
{
    // -w waits until the server accepts connections. An empty listen_addresses turns TCP off and
    // leaves only the socket in socketFolder_. fsync and full page writes are off for speed.
    runAsServerUser(binDir_ + QStringLiteral("/pg_ctl"),
                    {QStringLiteral("-D"), dataFolder_, QStringLiteral("-w"), QStringLiteral("-l"),
                     dataFolder_ + QStringLiteral("/server.log"), QStringLiteral("-o"),
                     QStringLiteral("-k %1 -c listen_addresses= -c max_connections=200 -c fsync=off -c full_page_writes=off").arg(socketFolder_),
                     QStringLiteral("start")});
}

void PostgresServer::stop()
{
    // Without postmaster.pid no server runs from this folder, so a second stop() does nothing.
    if (!QFileInfo::exists(dataFolder_ + QStringLiteral("/postmaster.pid")))
        return;
    runAsServerUser(binDir_ + QStringLiteral("/pg_ctl"),
                    {QStringLiteral("-D"), dataFolder_, QStringLiteral("-w"), QStringLiteral("-m"),
                     QStringLiteral("fast"), QStringLiteral("stop")});
}

QString PostgresServer::address(const QString &database) const
{
    return QStringLiteral("host=%1 dbname=%2 user=vordana").arg(socketFolder_, database);
}

QString PostgresServer::newDatabase()
{
    // The counter belongs to this server, so the names run test1, test2 and so on without
    // repeating.
    const QString name = QStringLiteral("test%1").arg(++databases_);
    data::Connection db;
    // CREATE DATABASE needs a connection to some other database; postgres is the one initdb makes.
    db.openServer(address(QStringLiteral("postgres")), QStringLiteral("postgres"));
    db.exec(QStringLiteral("CREATE DATABASE %1").arg(name));
    return address(name);
}

} // namespace vordana::test
