// vordana-install DIR: lays out a complete fresh Vordana installation in DIR.
#include "installation.h"
#include "rollback.h"
#include "base/error.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

using namespace vordana::install;

namespace {

void say(const QString &line)
{
    QTextStream(stdout) << line << Qt::endl;
}

int fail(const QString &message)
{
    QTextStream(stderr) << "vordana-install: " << message << Qt::endl;
    return 1;
}

const char usage[] = "Usage: vordana-install DIR\n"
                     "Lays out a complete fresh Vordana installation in the directory DIR.\n"
                     "Options:\n"
                     "  -h, --help  show this text\n"
                     "  --          the next argument is DIR even when it begins with '-'\n";

// The one directory the command line names, or an empty text after printing
// why there is none (with exitCode set).
QString directoryArgument(const QStringList &args, int *exitCode)
{
    QStringList dirs;
    bool options = true;
    for (const QString &arg : args.mid(1)) {
        if (options && arg == QLatin1String("--")) {
            options = false;
        } else if (options && (arg == QLatin1String("--help") || arg == QLatin1String("-h"))) {
            QTextStream(stdout) << usage;
            *exitCode = 0;
            return {};
        } else if (options && arg.startsWith(QLatin1Char('-'))) {
            QTextStream(stderr) << "vordana-install: unknown option " << arg << "\n" << usage;
            *exitCode = 2;
            return {};
        } else {
            dirs << arg;
        }
    }
    if (dirs.size() != 1) {
        QTextStream(stderr) << usage;
        *exitCode = 2;
        return {};
    }
    return dirs.first();
}

} // namespace

int main(int argc, char **argv)
{
    // The pictures are drawn without any window.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    int exitCode = 0;
    const QString dir = directoryArgument(app.arguments(), &exitCode);
    if (dir.isEmpty())
        return exitCode;
    const QString root = QDir::cleanPath(QDir::current().absoluteFilePath(dir));
    const QFileInfo info(root);
    if (info.exists() && !info.isDir())
        return fail(QStringLiteral("%1 is not a directory.").arg(root));
    if (info.isDir() && holdsInstallation(root))
        return fail(QStringLiteral("%1 already holds a Vordana installation. Nothing was changed.").arg(root));

    const Rollback rollback(root);
    if (!QDir().mkpath(root))
        return fail(QStringLiteral("Cannot create the directory %1.").arg(root));
    say(QStringLiteral("Laying out a new Vordana installation in %1").arg(root));
    try {
        layOutInstallation(root, app.applicationDirPath(), say);
    } catch (const vordana::Error &e) {
        rollback.undo();
        return fail(e.text() + QStringLiteral(" The installation was removed again."));
    }
    say(QStringLiteral("Done. At its first start Vordana asks for the first administrator's account."));
    return 0;
}
