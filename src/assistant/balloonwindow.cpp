/*
 * A frameless, always-on-top tool window that shows a speech balloon beside the character without
 * taking focus. showText measures the wrapped text, then places the window above the character
 * when it fits on the screen, with the tail pointing down, and below it otherwise. It paints the
 * balloon once into frame_ and masks the window to that picture. paintEvent only copies frame_.
 * textBox and outline give the geometry that both the painting and the mask come from.
 */
#include "balloonwindow.h"
#include "placement.h"

#include <QBitmap>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <algorithm>

namespace vordana::assistant {
namespace {

constexpr int textWidth = 230;
constexpr int padding = 10;
constexpr int tail = 14;

} // namespace

BalloonWindow::BalloonWindow()
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool | Qt::WindowDoesNotAcceptFocus)
{
    setWindowTitle(QStringLiteral("Balloon"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSize(12);
    setFont(f);
}

void BalloonWindow::showText(const QString &text, const QRect &character, const QRect &window)
{
    text_ = text;
    // The 10000 height lets the text wrap at 230 px without being cut, so the returned rectangle
    // is the full wrapped size.
    const QRect textBox = QFontMetrics(font()).boundingRect(QRect(0, 0, textWidth, 10000), Qt::TextWordWrap, text);
    // The +2 leaves the 1-pixel inset that textBox takes on each side. Text of 200x40 gives a
    // window of 222x76.
    const QSize size(textBox.width() + 2 * padding + 2, textBox.height() + 2 * padding + tail + 2);
    const QScreen *screen = QGuiApplication::screenAt(character.center());
    const QRect area = (screen ? screen : QGuiApplication::primaryScreen())->availableGeometry();

    // The balloon goes above when, overlapping the character by 8 px, it still starts inside the
    // available area. For a character top of 100, a height of 76 and an area top of 0, 100-76+8 =
    // 32 is inside, so it goes above.
    tailDown_ = character.top() - size.height() + 8 >= area.top();
    const int y = tailDown_ ? character.top() - size.height() + 8 : character.bottom() - 8;
    const int x = balloonLeft(area, character, window, size.width());
    // The tail's tip, in window coordinates, points at the character's centre but is kept at least
    // 16 px from either edge.
    tailX_ = std::clamp(character.center().x() - x, 16, size.width() - 16);
    setGeometry(QRect(QPoint(x, y), size));
    // The balloon is drawn once into a picture and the window takes its
    // shape, for desktops without transparent windows.
    frame_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    frame_.fill(Qt::transparent);
    {
        QPainter p(&frame_);
        paintBalloon(p);
    }
    // Pixels below the alpha threshold are cut out of the window, so only the bubble and the tail
    // remain.
    setMask(QBitmap::fromImage(frame_.createAlphaMask(Qt::ThresholdAlphaDither)));
    show();
    update();
}

QRectF BalloonWindow::textBox() const
{
    // The tail's height is left free at the bottom when the tail points down and at the top when
    // it points up.
    return tailDown_ ? QRectF(1, 1, width() - 2, height() - tail - 2)
                     : QRectF(1, tail + 1, width() - 2, height() - tail - 2);
}

QPainterPath BalloonWindow::outline() const
{
    const QRectF box = textBox();
    QPainterPath bubble;
    bubble.addRoundedRect(box, 10, 10);
    QPainterPath pointer;
    if (tailDown_) {
        // The triangle's base is 16 px wide and lies 1 px inside the box, so the union has no
        // seam. Its tip reaches the window's edge.
        pointer.moveTo(tailX_ - 8, box.bottom() - 1);
        pointer.lineTo(tailX_, height() - 1);
        pointer.lineTo(tailX_ + 8, box.bottom() - 1);
    } else {
        pointer.moveTo(tailX_ - 8, box.top() + 1);
        pointer.lineTo(tailX_, 1);
        pointer.lineTo(tailX_ + 8, box.top() + 1);
    }
    pointer.closeSubpath();
    return bubble.united(pointer);
}

void BalloonWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Source mode copies frame_'s pixels, transparency included, instead of blending them over
    // what was there.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, frame_);
}

void BalloonWindow::paintBalloon(QPainter &p) const
{
    p.setFont(font());
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = textBox();
    p.setPen(QPen(QColor(90, 80, 60), 1.5));
    p.setBrush(QColor(255, 252, 225));
    p.drawPath(outline());
    p.setPen(QColor(30, 30, 40));
    p.drawText(box.adjusted(padding, padding, -padding, -padding), Qt::TextWordWrap | Qt::AlignCenter, text_);
}

} // namespace vordana::assistant
