#include "backgroundfiles.h"

#include "fieldrules.h"
#include "wordlist.h"

#include "data/fieldnames.h"
#include "data/paths.h"
#include "data/table.h"
#include "base/messages.h"

#include <QDir>
#include <QFile>

namespace vordana::authoring {

QString pictureFileName(const QString &typed)
{
    const qsizetype cut = std::max({typed.lastIndexOf(QLatin1Char('/')), typed.lastIndexOf(QLatin1Char('\\')),
                                    typed.lastIndexOf(QLatin1Char(':'))});
    return typed.mid(cut + 1);
}

QString backgroundFile(const QString &root, const QString &graphicFname)
{
    const QString name = pictureFileName(paths::normalized(graphicFname));
    if (trimBlanks(name).isEmpty() || name.startsWith(QLatin1Char('.')) || name != graphicFname)
        return {};
    return paths::find(paths::join(paths::join(root, QStringLiteral("background")), name));
}

bool addBackgroundPicture(data::Table &backgrounds, const QString &root, const QString &typedFile,
                          const QString &description)
{
    const QString name = pictureFileName(typedFile);
    for (const QString &fault : {fieldrules::graphicFileName(name), fieldrules::graphicDescription(description)})
        if (!fault.isEmpty()) {
            Messages::error(fault);
            return false;
        }
    const QString target = backgroundFile(root, name);
    if (target.isEmpty()) {
        Messages::error(QStringLiteral("Error Copying File."));
        return false;
    }
    if (QFileInfo::exists(target)) {
        if (!Messages::askYesNo(Messages::Icon::Error,
                                QStringLiteral("File already exists. Do you want to add the image to the database?")))
            return true;
    } else {
        QDir().mkpath(QFileInfo(target).path());
        // QFile::copy never replaces an existing file.
        if (!QFileInfo(typedFile).isFile() || !QFile::copy(typedFile, target)) {
            Messages::error(QStringLiteral("Error Copying File."));
            return false;
        }
    }
    backgrounds.append();
    backgrounds.setString(field::Graphic_FName, name);
    backgrounds.setString(field::Graphic_Name, description);
    backgrounds.post();
    return true;
}

} // namespace vordana::authoring
