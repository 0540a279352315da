#pragma once

class QWidget;

namespace vordana::ui {

// Paints the style's focus frame around widget when it has the focus; for
// the paintEvent of a control the style draws no frame for (a picture or
// a text that Tab reaches).
void paintFocusFrame(QWidget &widget);

} // namespace vordana::ui
