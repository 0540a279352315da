/*
 * Locates background pictures under root/background and adds new ones. pictureFileName strips any
 * folder part from a typed path. backgroundFile turns a stored name into a path looked up whatever
 * its letter case. addBackgroundPicture checks the field rules, the source file and its decoding,
 * copies the file without replacing anything, and then appends and posts a record. When a
 * different file already holds the name, freeName finds a numbered name that still fits the
 * file-name field's width.
 */
#include "backgroundfiles.h"

#include "fieldrules.h"
#include "wordlist.h"

#include "data/fieldnames.h"
#include "data/paths.h"
#include "data/table.h"
#include "data/textcut.h"
#include "base/messages.h"

#include <QDir>
#include <QFile>
#include <QImageReader>

namespace vordana::authoring {

QString pictureFileName(const QString &typed)
{
    // With none of the three separators present, every lastIndexOf gives -1 and mid(0) returns the
    // whole text. For example, "C:\pics\sky.bmp" has its last back slash at index 7, so the result
    // is "sky.bmp".
    const qsizetype cut = std::max({typed.lastIndexOf(QLatin1Char('/')), typed.lastIndexOf(QLatin1Char('\\')),
                                    typed.lastIndexOf(QLatin1Char(':'))});
    return typed.mid(cut + 1);
}

QString backgroundFile(const QString &root, const QString &graphicFname)
{
    const QString name = pictureFileName(paths::normalized(graphicFname));
    // The last test refuses any name that pictureFileName changed, as when it carried a folder
    // part: "sub/sky.bmp" becomes "sky.bmp", which differs, so the result is empty. The
    // leading-dot test refuses ".." and hidden names.
    if (trimBlanks(name).isEmpty() || name.startsWith(QLatin1Char('.')) || name != graphicFname)
        return {};
    return paths::find(paths::join(paths::join(root, QStringLiteral("background")), name));
}

namespace {

bool decodesAsPicture(const QString &file)
{
    QImageReader reader(file);
    // The whole image is decoded, not just its header, so a file with a picture extension but
    // broken content is refused.
    return !reader.read().isNull();
}

bool sameBytes(const QString &a, const QString &b)
{
    QFile fa(a);
    QFile fb(b);
    // Sizes are compared before anything is opened; different sizes, or a file that cannot be
    // opened, count as different bytes.
    if (fa.size() != fb.size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    return fa.readAll() == fb.readAll();
}

// "sky (2).bmp", "sky (3).bmp"...: the first name no file in the folder has,
// whatever its letter case, short enough for the file-name field.
QString freeName(const QString &root, const QString &name, int width)
{
    const QFileInfo info(name);
    // For "sky.bmp", suffix is ".bmp" and base is "sky"; a name without an extension gets an empty
    // suffix and keeps all of itself as base.
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QString base = name.left(name.size() - suffix.size());
    for (int n = 2;; ++n) {
        const QString tail = QStringLiteral(" (%1)").arg(n) + suffix;
        // The base is cut so that base plus tail fits the width. With width 12 and tail " (2).bmp"
        // (8 characters), the base is cut to fit 4 characters. The loop returns only once a free
        // name turns up.
        const QString candidate = data::cutToWidth(base, width - int(tail.size())) + tail;
        // backgroundFile looks names up whatever their letter case, so an existing "Sky (2).BMP"
        // makes "sky (2).bmp" count as taken.
        if (!QFileInfo::exists(backgroundFile(root, candidate)))
            return candidate;
    }
}

} // namespace

bool addBackgroundPicture(data::Table &backgrounds, const QString &root, const QString &typedFile,
                          const QString &description)
{
    QString name = pictureFileName(typedFile);
    // Both field rules are checked before any file is touched, and only the first fault found is
    // shown.
    for (const QString &fault : {fieldrules::graphicFileName(name), fieldrules::graphicDescription(description)})
        if (!fault.isEmpty()) {
            Messages::error(fault);
            return false;
        }
    QString target = backgroundFile(root, name);
    // target is empty when backgroundFile refuses the name; the typed path must name an existing
    // regular file.
    if (target.isEmpty() || !QFileInfo(typedFile).isFile()) {
        Messages::error(QStringLiteral("Error Copying File."));
        return false;
    }
    if (!decodesAsPicture(typedFile)) {
        Messages::error(QStringLiteral("The file %1 is not a picture this program can show. Choose a .bmp, .jpg or "
                                       ".png picture.")
                            .arg(name));
        return false;
    }
    bool copy = true;
    if (QFileInfo::exists(target)) {
        // Identical bytes mean the picture is already in the folder. Yes lists it without copying;
        // No returns true, closing the window without adding anything.
        if (sameBytes(typedFile, target)) {
            if (!Messages::askYesNo(Messages::Icon::Error, QStringLiteral("File already exists. Do you want to add "
                                                                          "the image to the database?")))
                return true;
            copy = false;
        } else {
            // Another picture has this name: it keeps it, and this one gets a name of its own.
            const QString other = freeName(root, name, backgrounds.definition().field(field::Graphic_FName)->size);
            if (!Messages::askYesNo(Messages::Icon::Confirmation,
                                    QStringLiteral("A different picture named %1 is in the background folder already. "
                                                   "Do you want to keep both, adding this one as %2?")
                                        .arg(name, other)))
                return true;
            // The record stores the new name, and target is recomputed so the copy goes to the
            // free name.
            name = other;
            target = backgroundFile(root, name);
        }
    }
    if (copy) {
        // mkpath creates background/ when it is missing, so the first picture can be copied.
        QDir().mkpath(QFileInfo(target).path());
        // QFile::copy never replaces an existing file.
        if (!QFile::copy(typedFile, target)) {
            Messages::error(QStringLiteral("Error Copying File."));
            return false;
        }
    }
    // The record is appended only after the copy succeeded, so a failed copy leaves the table
    // unchanged.
    backgrounds.append();
    backgrounds.setString(field::Graphic_FName, name);
    backgrounds.setString(field::Graphic_Name, description);
    backgrounds.post();
    return true;
}

} // namespace vordana::authoring
