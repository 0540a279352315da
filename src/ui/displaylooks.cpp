/*
 * Turns the contrast a student chose into colours and into a style sheet for a window, and scales
 * fonts. The high contrasts use fixed colours and the usual contrast uses the application palette.
 * applyContrast builds its style sheet from contrastColours.
 */
#include "displaylooks.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace vordana::ui {

ContrastColours contrastColours(data::Contrast contrast)
{
    switch (contrast) {
    case data::Contrast::BlackOnWhite:
        return {Qt::black, Qt::white, QColor(0x00, 0x33, 0xcc)};
    case data::Contrast::WhiteOnBlack:
        return {Qt::white, Qt::black, QColor(0xff, 0xd7, 0x00)};
    case data::Contrast::Usual:
        break;
    }
    // Usual falls through to here and takes the application's text, window and highlight colours.
    const QPalette p = QApplication::palette();
    return {p.color(QPalette::WindowText), p.color(QPalette::Window), p.color(QPalette::Highlight)};
}

void applyContrast(QWidget &window, data::Contrast contrast)
{
    if (contrast == data::Contrast::Usual) {
        // An empty style sheet removes what a high contrast set, so the window looks as its
        // palette makes it.
        window.setStyleSheet(QString());
        return;
    }
    const ContrastColours c = contrastColours(contrast);
    const QString text = c.text.name(), background = c.background.name(), focus = c.focus.name();
    // %1 is the text colour, %2 the background and %3 the focus colour; a selected tree item swaps
    // text and background.
    window.setStyleSheet(
        QStringLiteral("QWidget { color: %1; background-color: %2; }"
                       "QLabel { background-color: transparent; }"
                       "QPushButton, QLineEdit, QComboBox, QSpinBox, QTreeView, QProgressBar {"
                       " border: 2px solid %1; border-radius: 0; padding: 0 6px; }"
                       "QPushButton:disabled { border-style: dashed; }"
                       "QPushButton:focus, QLineEdit:focus, QComboBox:focus, QSpinBox:focus, QTreeView:focus {"
                       " border: 5px solid %3; }"
                       "QCheckBox:focus { border: 3px solid %3; }"
                       "QTreeView::item:selected { color: %2; background-color: %1; }"
                       "QProgressBar::chunk { background-color: %1; }"
                       "QToolTip { color: %1; background-color: %2; border: 1px solid %1; }")
            .arg(text, background, focus));
}

QFont scaledFont(QFont font, int percent)
{
    // A font set in pixels is scaled with integer division, so 13 px at 150 percent gives 19; a
    // point size keeps fractions, so 10 pt gives 15.
    if (font.pixelSize() > 0)
        font.setPixelSize(font.pixelSize() * percent / 100);
    else
        font.setPointSizeF(font.pointSizeF() * percent / 100);
    return font;
}

} // namespace vordana::ui
