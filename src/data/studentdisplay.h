#pragma once

#include <QList>
#include <QString>

namespace vordana::data {

class Table;

// How the practice windows show text to one student: the text size in
// per cent of the usual size, and the colours.
enum class Contrast {
    Usual,        // the lesson's own colours and pictures
    BlackOnWhite, // black text on white, no pictures behind text
    WhiteOnBlack, // white text on black
};

struct StudentDisplay {
    int textSize = 100;
    Contrast contrast = Contrast::Usual;
    bool operator==(const StudentDisplay &) const = default;
};

// The text sizes a student may choose, in per cent.
inline const QList<int> textSizes = {100, 150, 200};

// The stored text of a contrast ("" for the usual colours) and back; a text
// that names none is the usual colours.
QString contrastText(Contrast contrast);
Contrast contrastFromText(const QString &text);

// The display of the student with that number, from Display.DB (the
// displays table moves to the student's record); a student without a
// record, or a table that is not open, has the usual display. A stored
// size that is none of textSizes counts as 100.
StudentDisplay displayOf(Table &displays, double studentNumber);
// Stores the display of the student, adding their record when they have
// none, and posts it. Throws vordana::Error when the post is refused.
void storeDisplay(Table &displays, double studentNumber, const StudentDisplay &display);

} // namespace vordana::data
