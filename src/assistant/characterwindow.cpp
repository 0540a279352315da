#include "characterwindow.h"

#include "characterart.h"

#include <QPainter>

namespace vordana::assistant {

CharacterWindow::CharacterWindow(const CharacterInfo &info)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool | Qt::WindowDoesNotAcceptFocus),
      kind_(info.kind)
{
    setWindowTitle(info.name);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(info.width, info.height);
}

void CharacterWindow::setPose(const Pose &pose)
{
    pose_ = pose;
    update();
}

void CharacterWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    paintCharacter(painter, kind_, pose_, QRectF(rect()));
}

} // namespace vordana::assistant
