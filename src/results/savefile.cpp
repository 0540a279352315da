/*
 * Proposes a save file name from a login name and asks where to save through Qt's own file dialog,
 * which opens in the documents folder (or the home folder if there is none) with that name filled
 * in; the proposed name's suffix becomes the dialog's default suffix.
 */
#include "savefile.h"

#include "data/naming.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace vordana::results {

QString proposedFileName(const QString &loginName, const QString &kind, const QString &suffix)
{
    QString name = data::naming::removeInvalidChars(loginName).trimmed();
    // Leading dots are dropped, so "..amy" proposes "amy lessons.pdf", and a name of dots only
    // falls back to the kind alone, as in "lessons.pdf".
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    return (name.isEmpty() ? kind : name + QLatin1Char(' ') + kind) + QLatin1Char('.') + suffix;
}

QString askSaveFile(QWidget *parent, const QString &title, const QString &proposedName, const QString &filter)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    QFileDialog dialog(parent, title, QDir(folder).filePath(proposedName), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDefaultSuffix(QFileInfo(proposedName).suffix());
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

} // namespace vordana::results
