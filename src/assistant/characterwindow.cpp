#include "characterwindow.h"

#include "characterart.h"

#include <QBitmap>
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
    setPose(pose_);
}

// Each pose is drawn once into a picture; the window's shape follows the
// picture, so desktops without transparent windows show no box around it.
void CharacterWindow::setPose(const Pose &pose)
{
    pose_ = pose;
    frame_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    frame_.fill(Qt::transparent);
    {
        QPainter painter(&frame_);
        paintCharacter(painter, kind_, pose_, QRectF(frame_.rect()));
    }
    setMask(QBitmap::fromImage(frame_.createAlphaMask(Qt::ThresholdAlphaDither)));
    update();
}

void CharacterWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, frame_);
}

} // namespace vordana::assistant
