#pragma once

#include <QString>

class QHeaderView;

namespace vordana::ui {

// The width of a grid or list column that shows widthChars characters of a
// field under its title. A character counts as wide as a digit, so numbers
// and dates of that many characters show whole.
int columnWidthFor(const QHeaderView &header, int widthChars, const QString &title);

} // namespace vordana::ui
