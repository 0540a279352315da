/*
 * Declares a character that turns Show, Hide, Speak, Play, MoveTo and GestureAt into Pending
 * entries and returns each request's number at once, while the work runs later on the event loop.
 * It owns its character and balloon windows, and the speech player is created as a Qt child of it.
 * The voice is read when Speak is called, so SetSpeechLanguage affects only speech requested
 * afterwards.
 */
#pragma once

#include "agentcontrol.h"
#include "characters.h"
#include "motions.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QTimer>

#include <deque>
#include <memory>

namespace vordana::assistant {

class BalloonWindow;
class CharacterWindow;
class SpeechJob;
class SpeechPlayer;

// One of our characters on the desktop: a window of its own, a voice and a
// queue of requests worked off one after the other. Each finished request
// is reported by finished().
class DesktopCharacter : public QObject, public AgentCharacter {
    Q_OBJECT
public:
    explicit DesktopCharacter(const CharacterInfo &info, QObject *parent = nullptr);
    ~DesktopCharacter() override;

    AgentRequest Show(bool fast) override;
    AgentRequest Hide(bool fast) override;
    AgentRequest Speak(const QString &text, const QString &link) override;
    AgentRequest Play(const QString &animation) override;
    AgentRequest MoveTo(qint16 x, qint16 y, int speed) override;
    AgentRequest GestureAt(qint16 x, qint16 y) override;
    void DropPending() override;
    void StopAll() override;

    int Height() const override { return info_.height; }
    int Width() const override { return info_.width; }
    int BalloonStyle() const override { return balloonStyle_; }
    void SetBalloonStyle(int style) override { balloonStyle_ = style; }
    // The voices speak US English until another language is set.
    void SetLanguageID(int) override {}
    void SetSpeechLanguage(const QString &tag) override;

    CharacterWindow &window() { return *window_; }
    BalloonWindow &balloon() { return *balloon_; }

signals:
    void finished(const vordana::assistant::AgentRequest &request);

private:
    enum class Kind { Show, Hide, Speak, Play, Move, Gesture };
    // One entry serves every kind of request, and each kind uses only the fields it needs.
    struct Pending {
        AgentRequest request;
        Kind kind;
        bool fast = false;
        Motion motion = Motion::RestPose;
        QPoint target{};
        // For Move, the value is the motion's duration in milliseconds.
        int speed = 0;
        QString shown{};
        // The synthesis is shared with the player, which plays it while it may still be producing
        // samples.
        std::shared_ptr<SpeechJob> speech{};
    };

    AgentRequest enqueue(Pending pending);
    void pump();
    void begin(Pending &pending);
    void beginSpeech();
    void startMotion(Motion motion, int duration, QPointF toward = {});
    void tick();
    void finishCurrent();
    void finishSpeech();

    CharacterInfo info_;
    Voice voice_;
    std::unique_ptr<CharacterWindow> window_;
    std::unique_ptr<BalloonWindow> balloon_;
    SpeechPlayer *player_;
    std::deque<Pending> queue_;
    // While this is true, the front of queue_ is the request being carried out.
    bool running_ = false;
    // Bit flags, tested against BalloonOn before a balloon is shown.
    int balloonStyle_ = BalloonOn;
    // The window's top-left, kept while the window is hidden; Show moves the window back here.
    QPoint position_;

    QTimer frames_;
    QTimer balloonLinger_;
    QTimer reading_;
    QElapsedTimer life_;
    QElapsedTimer motionClock_;
    // Set only while a motion runs; otherwise tick draws the idle or speaking pose.
    std::optional<Motion> motion_;
    int motionDuration_ = 0;
    // The offset to the Move target, or from the shoulder to the Gesture point.
    QPointF toward_;
    QPoint moveFrom_;
    bool speaking_ = false;
};

} // namespace vordana::assistant
