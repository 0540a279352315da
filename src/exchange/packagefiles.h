#pragma once

#include <QString>
#include <QStringList>

// The lesson package "vdnExport.VDZ": what it is called and which files of
// the folder it is put together in it holds.
namespace vordana::exchange {

inline const QString packageFileName = QStringLiteral("vdnExport.VDZ");

// The exchange tables at the top of a package, and every table and memo
// file below it.
inline const QStringList packagePatterns = {QStringLiteral("*.db"), QStringLiteral("*.mb"),
                                            QStringLiteral("ExpCourses.*"), QStringLiteral("ExpLessons.*")};

// The path with its extension replaced (or, without one, added).
QString withExtension(const QString &path, const QString &extension);

} // namespace vordana::exchange
