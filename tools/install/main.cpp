// vordana-install DIR: lays out a complete fresh Vordana installation in DIR,
// its tables in files there or on a database server; it also moves an
// installation's tables to a server and back.
#include "installation.h"
#include "rollback.h"
#include "base/error.h"
#include "data/aliases.h"
#include "data/connection.h"
#include "data/paths.h"
#include "data/programvalues.h"
#include "data/serverstore.h"
#include "data/storemove.h"
#include "data/tablelocation.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

using namespace vordana::install;

namespace {

// Prints one line to standard output; Qt::endl flushes it, so progress shows up at once. It also
// serves as the Progress callback.
void say(const QString &line)
{
    QTextStream(stdout) << line << Qt::endl;
}

// Prints the message with the tool's name to standard error and returns 1, so callers can return
// it straight from main.
int fail(const QString &message)
{
    QTextStream(stderr) << "vordana-install: " << message << Qt::endl;
    return 1;
}

// Printed for --help to standard output and, after any misuse of the arguments, to standard error.
const char usage[] = "Usage: vordana-install [--server URL] DIR\n"
                     "       vordana-install --move-to-server URL DIR\n"
                     "       vordana-install --move-to-files DIR\n"
                     "Lays out a complete fresh Vordana installation in the directory DIR.\n"
                     "Options:\n"
                     "  --server URL          keep the new installation's tables on the PostgreSQL\n"
                     "                        database URL (postgresql://host/database)\n"
                     "  --move-to-server URL  copy the tables of the installation in DIR to URL,\n"
                     "                        check every table, then use the server from now on\n"
                     "  --move-to-files DIR   copy the installation's tables from its server back\n"
                     "                        into files in DIR, check them, then use the files\n"
                     "  -h, --help            show this text\n"
                     "  --                    the next argument is DIR even when it begins with '-'\n"
                     "The server's password is never given here: keep it in ~/.pgpass (mode 0600).\n";

// Install lays out a new installation; the two move jobs copy an existing installation's tables.
enum class Job { Install, MoveToServer, MoveToFiles };

// An empty server means the tables are kept in files.
struct Request {
    Job job = Job::Install;
    QString server;
    QString dir;
};

// What the command line asks for, with the one directory it names; the
// directory is empty after printing why there is none (with exitCode set).
Request readArguments(const QStringList &args, int *exitCode)
{
    // When several job options are given, the last one sets the job; a server given earlier is
    // kept.
    Request request;
    QStringList dirs;
    bool options = true;
    const QStringList rest = args.mid(1);
    // rest leaves out the program's own name.
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const QString &arg = rest[i];
        const bool withServer = arg == QLatin1String("--server") || arg == QLatin1String("--move-to-server");
        // An option needs a following argument; "--server" given last falls through and, because
        // it begins with '-', is reported as an unknown option with exit code 2.
        if (options && withServer && i + 1 < rest.size()) {
            request.job = arg == QLatin1String("--server") ? Job::Install : Job::MoveToServer;
            // The URL is taken as it is, even if it begins with '-'.
            request.server = rest[++i];
        } else if (options && arg == QLatin1String("--move-to-files")) {
            // This option takes no value; its directory comes as the ordinary argument.
            request.job = Job::MoveToFiles;
        } else if (options && arg == QLatin1String("--")) {
            // After "--" every argument, even "--help", counts as a directory.
            options = false;
        } else if (options && (arg == QLatin1String("--help") || arg == QLatin1String("-h"))) {
            QTextStream(stdout) << usage;
            *exitCode = 0;
            return request;
        } else if (options && arg.startsWith(QLatin1Char('-'))) {
            QTextStream(stderr) << "vordana-install: unknown option " << arg << "\n" << usage;
            *exitCode = 2;
            return request;
        } else {
            dirs << arg;
        }
    }
    // No directory or several: usage goes to standard error and the directory stays empty, so main
    // returns the exit code 2.
    if (dirs.size() != 1) {
        QTextStream(stderr) << usage;
        *exitCode = 2;
        return request;
    }
    request.dir = dirs.first();
    return request;
}

// The installation in root names its tables through its alias, on the
// server when there is one; this run only, nothing is saved.
void useTablesOf(const QString &root, const QString &server)
{
    // The root is set with a trailing slash both in the program values and in the installation
    // alias.
    vordana::programValues().rootDirectory = vordana::paths::withTrailingSlash(root);
    vordana::data::Aliases &aliases = vordana::data::Aliases::instance();
    aliases.add(vordana::data::installationAlias, vordana::paths::withTrailingSlash(root), QStringLiteral("PARADOX"));
    aliases.setServer(vordana::data::installationAlias, server);
}

// Refuses a server that cannot be reached or already holds an installation.
void checkServerIsFree(const QString &server)
{
    // Opens the server and prepares the database before checking; any failure throws, and main
    // then reports that nothing was changed.
    vordana::data::Connection db;
    db.openServer(server, QString());
    vordana::data::server::prepareDatabase(db);
    // The key of Courses.DB on the server is taken as the sign that an installation is already
    // there.
    if (vordana::data::server::tableExists(db, vordana::data::server::tableKey(QStringLiteral("Courses.DB"))))
        throw vordana::Error(QStringLiteral("The database %1 already holds the tables of an installation. Use "
                                            "another database, or --move-to-server to replace them.")
                                 .arg(server));
}

// Lists each moved table with its record count and the first 16 characters of its checksum.
void report(const QList<vordana::data::MovedTable> &moved)
{
    for (const vordana::data::MovedTable &t : moved)
        say(QStringLiteral("  %1: %2 records, checksum %3 (checked)")
                .arg(t.name)
                .arg(t.records)
                .arg(QString::fromLatin1(t.checksum.left(16))));
}

// Copies the tables in the chosen direction and switches the installation over only after the copy
// returned; an error before that leaves the installation where it was.
int move(const Request &request, const QString &root)
{
    using namespace vordana::data;
    // Only moving to a server checks for the tables here; moving to files checks for a server
    // setting instead.
    if (!holdsInstallation(root) && request.job == Job::MoveToServer)
        return fail(QStringLiteral("%1 holds no Vordana installation. Nothing was changed.").arg(root));
    try {
        if (request.job == Job::MoveToServer) {
            // The alias points to root with no server; the copy gets the target server separately.
            useTablesOf(root, QString());
            say(QStringLiteral("Copying the tables of %1 to %2").arg(root, request.server));
            report(copyTablesToServer(root, request.server, say));
            // Reached only when copyTablesToServer did not throw, so the switch follows a finished
            // copy.
            setServerOfInstallation(root, request.server);
            say(QStringLiteral("Done. The installation now keeps its tables on %1; its table files stay in %2 "
                               "as they were, as a backup.")
                    .arg(request.server, root));
            return 0;
        }
        // An empty server setting means the installation already uses files.
        const QString server = serverOfInstallation(root);
        if (server.isEmpty())
            return fail(QStringLiteral("The installation in %1 keeps its tables in files already. Nothing was "
                                       "changed.")
                            .arg(root));
        // As in the other direction, the alias points to root with no server while the copy is
        // made.
        useTablesOf(root, QString());
        say(QStringLiteral("Copying the tables of %1 from %2").arg(root, server));
        report(copyTablesToFiles(root, server, say));
        setServerOfInstallation(root, QString());
        say(QStringLiteral("Done. The installation keeps its tables in files in %1 again; the server's tables "
                           "were left as they are.")
                .arg(root));
        return 0;
    } catch (const vordana::Error &e) {
        return fail(e.text() + QStringLiteral(" The installation still uses its tables where it did before."));
    }
}

} // namespace

int main(int argc, char **argv)
{
    // The pictures are drawn without any window.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    int exitCode = 0;
    const Request request = readArguments(app.arguments(), &exitCode);
    if (request.dir.isEmpty())
        return exitCode;
    // A relative DIR is resolved against the current directory and cleaned, so "inst/../new" run
    // in /tmp gives /tmp/new.
    const QString root = QDir::cleanPath(QDir::current().absoluteFilePath(request.dir));
    // The move jobs skip the checks below; move does its own.
    if (request.job != Job::Install)
        return move(request, root);
    const QFileInfo info(root);
    // An existing plain file with that name is refused.
    if (info.exists() && !info.isDir())
        return fail(QStringLiteral("%1 is not a directory.").arg(root));
    // A directory that does not exist yet, or holds no installation, may be used.
    if (info.isDir() && holdsInstallation(root))
        return fail(QStringLiteral("%1 already holds a Vordana installation. Nothing was changed.").arg(root));

    try {
        // The alias and the server are checked before anything is created, so a failure here
        // leaves the disk untouched.
        useTablesOf(root, request.server);
        if (!request.server.isEmpty())
            checkServerIsFree(request.server);
    } catch (const vordana::Error &e) {
        return fail(e.text() + QStringLiteral(" Nothing was changed."));
    }
    // Built before mkpath, so it records whether root existed and what it held.
    const Rollback rollback(root);
    if (!QDir().mkpath(root))
        return fail(QStringLiteral("Cannot create the directory %1.").arg(root));
    say(QStringLiteral("Laying out a new Vordana installation in %1").arg(root));
    try {
        // Program files are looked up in the directory of this tool's own executable.
        layOutInstallation(root, app.applicationDirPath(), say);
        // The server setting is written only after the whole layout succeeded; if it throws, the
        // rollback runs too.
        vordana::data::setServerOfInstallation(root, request.server);
    } catch (const vordana::Error &e) {
        // Removes what this run added: the whole root if it was new, otherwise only the new
        // entries.
        rollback.undo();
        return fail(e.text() + QStringLiteral(" The installation was removed again."));
    }
    say(QStringLiteral("Done. At its first start Vordana asks for the first administrator's account."));
    return 0;
}
