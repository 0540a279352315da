/*
 * Sizes a column to fit the wider of its digit-measured field text and its title, plus padding.
 */
#include "columnwidth.h"

#include <QFontMetrics>
#include <QHeaderView>

namespace vordana::ui {

int columnWidthFor(const QHeaderView &header, int widthChars, const QString &title)
{
    const int charWidth = header.parentWidget()->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    const QFontMetrics titleFont(header.font());
    // With 10 chars at 7 px and a 50 px title, the width is max(70, 58) + 12 = 82.
    return qMax(widthChars * charWidth, titleFont.horizontalAdvance(title) + 8) + 12;
}

} // namespace vordana::ui
