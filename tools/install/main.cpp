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

} // namespace

int main(int argc, char **argv)
{
    // The pictures are drawn without any window.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList args = app.arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "Usage: vordana-install DIR\n"
                               "Lays out a complete fresh Vordana installation in the directory DIR.\n";
        return 2;
    }
    const QString root = QDir::cleanPath(QDir::current().absoluteFilePath(args.at(1)));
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
