#pragma once

#include "data/studentdisplay.h"

#include <QColor>
#include <QFont>

class QWidget;

// How a window shows the text size and contrast a student chose.
namespace vordana::ui {

struct ContrastColours {
    QColor text;
    QColor background;
    QColor focus; // the thick frame around the control with the focus
};

// The colours of a high contrast; the usual contrast has the application's
// text and window colours.
ContrastColours contrastColours(data::Contrast contrast);

// High contrast: the window and everything in it get its text and
// background colours, plain frames around controls and a thick frame of
// the focus colour around the control with the focus. The usual contrast
// takes that away again.
void applyContrast(QWidget &window, data::Contrast contrast);

// The font at percent of its size.
QFont scaledFont(QFont font, int percent);

} // namespace vordana::ui
