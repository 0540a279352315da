#include "characterwindow.h"

#include "characterart.h"

#include <QBitmap>
#include <QPainter>

#include <cmath>
#include <optional>

namespace vordana::assistant {
namespace {

// The steps per unit of each measure of a pose. The art is 100 units tall
// in a window of 160 pixels: an eighth of a unit is a fifth of a pixel, and
// half a degree moves an arm's tip by less than that.
constexpr std::array<double, 10> steps{64, 32, 16, 2, 2, 4, 8, 32, 32, 32};
constexpr int liftAt = 6, eyelidsAt = 2;
constexpr int restingPictures = 32;

std::array<double, 10> measures(const Pose &p)
{
    return {p.appear, p.mouth, p.eyelids, p.leftArm, p.rightArm, p.lean, p.lift, p.bow, p.puzzled, p.sparkle};
}

Pose poseOf(const std::array<int, 10> &look)
{
    const auto at = [&look](int i) { return look[i] / steps[i]; };
    return Pose{at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7), at(8), at(9)};
}

std::array<int, 10> lookOf(const Pose &pose)
{
    const std::array<double, 10> m = measures(pose);
    std::array<int, 10> look{};
    for (std::size_t i = 0; i < look.size(); ++i)
        look[i] = int(std::lround(m[i] * steps[i]));
    return look;
}

// Where the look is the character at rest, breathing and blinking only, the
// key its picture is kept under.
std::optional<int> restingKey(const std::array<int, 10> &look)
{
    static const std::array<int, 10> rest = lookOf(Pose());
    for (int i = 0; i < int(look.size()); ++i)
        if (i != liftAt && i != eyelidsAt && look[i] != rest[i])
            return std::nullopt;
    return look[liftAt] * 1000 + look[eyelidsAt];
}

} // namespace

CharacterWindow::CharacterWindow(const CharacterInfo &info)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool | Qt::WindowDoesNotAcceptFocus),
      kind_(info.kind), resting_(restingPictures)
{
    setWindowTitle(info.name);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(info.width, info.height);
    setPose(Pose());
}

void CharacterWindow::setPose(const Pose &pose)
{
    const Look look = lookOf(pose);
    if (drawn_ && look == shown_)
        return;
    shown_ = look;
    drawn_ = true;
    const std::optional<int> key = restingKey(look);
    if (!key) {
        showFrame(draw(look));
        return;
    }
    if (!resting_.contains(*key))
        resting_.insert(*key, new Frame(draw(look)));
    showFrame(*resting_.object(*key));
}

// Each look is drawn once into a picture; the window's shape follows the
// picture, so desktops without transparent windows show no box around it.
CharacterWindow::Frame CharacterWindow::draw(const Look &look) const
{
    Frame frame{QImage(size(), QImage::Format_ARGB32_Premultiplied), QRegion()};
    frame.picture.fill(Qt::transparent);
    {
        QPainter painter(&frame.picture);
        paintCharacter(painter, kind_, poseOf(look), QRectF(frame.picture.rect()));
    }
    frame.shape = QRegion(QBitmap::fromImage(frame.picture.createAlphaMask(Qt::ThresholdAlphaDither)));
    return frame;
}

void CharacterWindow::showFrame(const Frame &frame)
{
    if (frame.shape != frame_.shape)
        setMask(frame.shape);
    frame_ = frame;
    update();
}

void CharacterWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, frame_.picture);
}

} // namespace vordana::assistant
