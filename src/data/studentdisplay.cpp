/*
 * Reads and writes one student's text size and contrast in the displays table, using one record
 * per student number, with the contrast stored as its display text.
 */
#include "studentdisplay.h"

#include "fieldnames.h"
#include "table.h"

namespace vordana::data {

QString contrastText(Contrast contrast)
{
    switch (contrast) {
    case Contrast::BlackOnWhite:
        return QStringLiteral("Black on white");
    case Contrast::WhiteOnBlack:
        return QStringLiteral("White on black");
    case Contrast::Usual:
        break;
    }
    // The usual colours are stored as an empty string.
    return {};
}

Contrast contrastFromText(const QString &text)
{
    // Only the two named contrasts are matched, and the comparison is case-sensitive, so an empty
    // text, an unknown text or one in another case gives Usual.
    for (Contrast c : {Contrast::BlackOnWhite, Contrast::WhiteOnBlack})
        if (text == contrastText(c))
            return c;
    return Contrast::Usual;
}

StudentDisplay displayOf(Table &displays, double studentNumber)
{
    StudentDisplay display;
    if (!displays.isOpen() || !displays.locate({field::Student_Number}, {studentNumber}))
        return display;
    const int size = displays.asInteger(field::Text_Size);
    // A stored 120, or an empty field that reads as 0, is not in textSizes, so the default 100
    // stays.
    if (textSizes.contains(size))
        display.textSize = size;
    display.contrast = contrastFromText(displays.asString(field::Contrast));
    return display;
}

void storeDisplay(Table &displays, double studentNumber, const StudentDisplay &display)
{
    // locate posts any pending change first, and when it finds the student it leaves the cursor on
    // that record for edit.
    if (displays.locate({field::Student_Number}, {studentNumber})) {
        displays.edit();
    } else {
        displays.append();
        displays.setFloat(field::Student_Number, studentNumber);
    }
    displays.setInteger(field::Text_Size, display.textSize);
    displays.setString(field::Contrast, contrastText(display.contrast));
    try {
        displays.post();
    } catch (...) {
        displays.cancel();
        throw;
    }
}

} // namespace vordana::data
