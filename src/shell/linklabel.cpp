/*
 * Makes a plain-text QLabel act as a focusable link. The constructor styles it, the key and mouse
 * handlers emit linkActivated with the stored address, and paintEvent draws the focus frame over
 * the painted text.
 */
#include "linklabel.h"

#include "ui/focusframe.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace vordana::shell {

LinkLabel::LinkLabel(const QString &address, QWidget *parent) : QLabel(address, parent), address_(address)
{
    // With PlainText an address is never read as rich text, so QLabel's own anchor handling never
    // emits; only the handlers below do.
    setTextFormat(Qt::PlainText);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    QPalette blue = palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 0xff));
    setPalette(blue);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Room for the focus frame around the text.
    setContentsMargins(2, 1, 2, 1);
}

void LinkLabel::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        emit linkActivated(address_);
        break;
    default:
        QLabel::keyPressEvent(event);
    }
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // Only a left release inside the label counts, so pressing and then dragging off it does
    // nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit linkActivated(address_);
    QLabel::mouseReleaseEvent(event);
}

void LinkLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    ui::paintFocusFrame(*this);
}

} // namespace vordana::shell
