#pragma once

#include "characters.h"
#include "pose.h"

#include <QImage>
#include <QWidget>

namespace vordana::assistant {

// The frameless, always-on-top window a character lives in, titled with the
// character's name. It only draws the pose it is given.
class CharacterWindow : public QWidget {
    Q_OBJECT
public:
    explicit CharacterWindow(const CharacterInfo &info);

    void setPose(const Pose &pose);
    const Pose &pose() const { return pose_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CharacterKind kind_;
    Pose pose_;
    QImage frame_;
};

} // namespace vordana::assistant
