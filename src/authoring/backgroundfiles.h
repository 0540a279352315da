#pragma once

#include <QString>

namespace vordana::data {
class Table;
}

// Background pictures: files in background/ below the root directory,
// listed in the background table.
namespace vordana::authoring {

// The file-name part of a typed or chosen path: the text after its last
// slash, back slash or colon; all of it when there is none.
QString pictureFileName(const QString &typed);

// root/background/name, looked up whatever its letter case; empty when the
// name is blank or would lead outside background/.
QString backgroundFile(const QString &root, const QString &graphicFname);

// The New Graphic Wizard's Finish: a file that decodes as a picture is
// copied into background/ and listed. When another picture has its name
// there, the author may keep both, this one under a free name. Refusals and
// questions go through the message service. Returns whether the window
// closes.
bool addBackgroundPicture(data::Table &backgrounds, const QString &root, const QString &typedFile,
                          const QString &description);

} // namespace vordana::authoring
