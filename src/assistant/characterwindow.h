#pragma once

#include "characters.h"
#include "pose.h"

#include <QCache>
#include <QImage>
#include <QRegion>
#include <QWidget>

#include <array>

namespace vordana::assistant {

// The frameless, always-on-top window a character lives in, titled with the
// character's name. It only draws the pose it is given, and only when the
// pose looks different from the one shown.
class CharacterWindow : public QWidget {
    Q_OBJECT
public:
    explicit CharacterWindow(const CharacterInfo &info);

    void setPose(const Pose &pose);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // A pose as it is seen: every measure in steps too small to see.
    using Look = std::array<int, 10>;
    struct Frame {
        QImage picture;
        QRegion shape;
    };

    Frame draw(const Look &look) const;
    void showFrame(const Frame &frame);

    CharacterKind kind_;
    Look shown_{};
    bool drawn_ = false;
    Frame frame_;
    // The pictures of the character at rest (breathing and blinking), which
    // come back every few seconds.
    QCache<int, Frame> resting_;
};

} // namespace vordana::assistant
