#pragma once

#include <QString>

class QWidget;

namespace vordana::results {

// A file name for saving, proposed from a student's login name and a kind
// ("amy lessons.pdf"); characters a file name cannot hold are left out.
QString proposedFileName(const QString &loginName, const QString &kind, const QString &suffix);

// Asks where to save, starting in the documents folder with the proposed
// name; empty when the person cancels.
QString askSaveFile(QWidget *parent, const QString &title, const QString &proposedName, const QString &filter);

} // namespace vordana::results
