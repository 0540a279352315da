/*
 * Builds the colour-resolution advice window: a large italic serif heading, the fixed advice as
 * read-only plain text, and a Close button. adviceText is static, so the text can be had without
 * making a dialog, and it joins its lines with newlines.
 */
#include "colourresolution.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vordana::shell {

QString ColourResolutionDialog::adviceText()
{
    const QStringList lines = {
        QStringLiteral("It appears that the current color resolution of your computer is 256 "),
        QStringLiteral("colors or less. Vordana will function better if you increase your "),
        QStringLiteral("color resolution. "),
        QString(),
        QStringLiteral("To change the settings:"),
        QString(),
        QStringLiteral("1. Click Start in the lower left corner on the task bar. "),
        QString(),
        QStringLiteral("2. Select settings and click on Control Panel. "),
        QString(),
        QStringLiteral("3. From the Control Panel, double-click Display Properties. "),
        QString(),
        QStringLiteral("4. From the Display Properties Window, click on the settings tab at "),
        QStringLiteral("the top of the window. "),
        QString(),
        QStringLiteral("5. In lower left quadrant of the screen click on the color selection "),
        QStringLiteral("edit box and increase the colors to something more than 256."),
        QString(),
        QStringLiteral("6. Click OK to save your changes."),
    };
    // Each empty QString becomes a blank line: the one after "color resolution. " leaves an empty
    // line before "To change the settings:".
    return lines.join(QLatin1Char('\n'));
}

ColourResolutionDialog::ColourResolutionDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("colourResolutionDialog"));
    setWindowTitle(QStringLiteral("Screen Color Resolution"));
    auto *layout = new QVBoxLayout(this);
    auto *heading = new QLabel(QStringLiteral("Color Resolution Advice"), this);
    QFont font(QStringLiteral("DejaVu Serif"), 20, QFont::Bold);
    font.setItalic(true);
    heading->setFont(font);
    layout->addWidget(heading);
    // Plain text keeps the step numbers and blank lines as written; read-only stops edits while
    // the text can still be scrolled and selected.
    auto *text = new QPlainTextEdit(adviceText(), this);
    text->setObjectName(QStringLiteral("adviceText"));
    text->setReadOnly(true);
    // At least 520 by 320 pixels, so the layout cannot squeeze the advice below that size.
    text->setMinimumSize(520, 320);
    layout->addWidget(text);
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    // Close accepts rather than rejects, so a caller that checks the result sees Accepted.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
}

} // namespace vordana::shell
