/*
 * Runs one character's requests from a queue on the user-interface thread. Each public call
 * appends a Pending entry and schedules pump, which starts the front entry only when none is
 * running. Motions advance on a 25 ms frame timer through tick, and speech ends through the
 * player's finished signal or a reading-time timer. Those paths, and the immediate-finish branches
 * in begin, end in finishCurrent, which pops the front, emits finished and schedules the next
 * pump. While running_ is true, the front of the queue is the request in progress.
 */
#include "desktopcharacter.h"

#include "balloonwindow.h"
#include "characterwindow.h"
#include "speechjob.h"
#include "speechplayer.h"
#include "languages.h"
#include "speechtags.h"
#include "base/error.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include <atomic>
#include <cmath>

namespace vordana::assistant {
namespace {

constexpr int frameMs = 25;
constexpr int balloonLingerMs = 900;

AgentRequest nextRequest()
{
    // The counter is atomic and shared by every character, so request numbers never repeat within
    // the program; the first one is 1.
    static std::atomic<quint64> last{0};
    return AgentRequest(++last);
}

double easeInOut(double t)
{
    t = std::clamp(t, 0.0, 1.0);
    // A smooth start and stop: t 0.25 gives 0.125, t 0.5 gives 0.5 and t 0.75 gives 0.875.
    return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
}

// How long a text takes to read when it cannot be heard.
int readingTimeMs(const QString &text)
{
    // Each word adds 350 ms to a base of 800 ms, so "Hello there world" reads for 1850 ms and
    // blank text for 800 ms.
    return 800 + 350 * int(text.split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
}

} // namespace

DesktopCharacter::DesktopCharacter(const CharacterInfo &info, QObject *parent)
    : QObject(parent), info_(info), voice_(info.voice), window_(std::make_unique<CharacterWindow>(info)),
      balloon_(std::make_unique<BalloonWindow>()), player_(new SpeechPlayer(this))
{
    // Characters first appear in the lower right of the screen.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The window's top-left is set so that the window sits 40 pixels in from the bottom-right
    // corner of the available screen area.
    position_ = screen.bottomRight() - QPoint(info.width + 40, info.height + 40);
    window_->move(position_);

    frames_.setInterval(frameMs);
    connect(&frames_, &QTimer::timeout, this, &DesktopCharacter::tick);
    balloonLinger_.setSingleShot(true);
    connect(&balloonLinger_, &QTimer::timeout, balloon_.get(), &QWidget::hide);
    reading_.setSingleShot(true);
    connect(&reading_, &QTimer::timeout, this, &DesktopCharacter::finishSpeech);
    connect(player_, &SpeechPlayer::finished, this, &DesktopCharacter::finishSpeech);
    // life_ is the clock for the breathing, blinking and speaking poses, and it runs from
    // construction.
    life_.start();
}

DesktopCharacter::~DesktopCharacter()
{
    // The player is stopped before the members it may still use are destroyed.
    player_->stop();
}

AgentRequest DesktopCharacter::Show(bool fast)
{
    return enqueue({nextRequest(), Kind::Show, fast});
}

AgentRequest DesktopCharacter::Hide(bool fast)
{
    return enqueue({nextRequest(), Kind::Hide, fast});
}

AgentRequest DesktopCharacter::Speak(const QString &text, const QString &)
{
    const SpeechText parts = splitSpeechTags(text);
    // Synthesis starts as soon as Speak is called, so it can run while earlier requests are still
    // playing.
    Pending p{nextRequest(), Kind::Speak};
    p.shown = parts.shown;
    p.speech = SpeechJob::start(parts.spoken, voice_);
    return enqueue(std::move(p));
}

void DesktopCharacter::SetSpeechLanguage(const QString &tag)
{
    voice_ = voiceIn(info_.voice, tag);
}

AgentRequest DesktopCharacter::Play(const QString &animation)
{
    // An unknown animation throws before any request number is taken or anything is queued.
    const std::optional<Motion> motion = animationNamed(animation);
    if (!motion)
        throw Error(QStringLiteral("%1 has no animation named \"%2\".").arg(info_.name, animation));
    Pending p{nextRequest(), Kind::Play};
    p.motion = *motion;
    return enqueue(std::move(p));
}

AgentRequest DesktopCharacter::MoveTo(qint16 x, qint16 y, int speed)
{
    Pending p{nextRequest(), Kind::Move};
    p.target = QPoint(x, y);
    p.speed = speed;
    return enqueue(std::move(p));
}

AgentRequest DesktopCharacter::GestureAt(qint16 x, qint16 y)
{
    Pending p{nextRequest(), Kind::Gesture};
    p.target = QPoint(x, y);
    return enqueue(std::move(p));
}

void DesktopCharacter::DropPending()
{
    // The front entry is kept while it runs, because begin has already started it.
    const qsizetype keep = running_ ? 1 : 0;
    if (qsizetype(queue_.size()) > keep)
        queue_.erase(queue_.begin() + keep, queue_.end());
}

void DesktopCharacter::StopAll()
{
    DropPending();
    if (!running_)
        return;
    const Pending &current = queue_.front();
    // Disconnecting prevents a pending progressed signal from calling beginSpeech after this entry
    // is gone.
    if (current.speech)
        disconnect(current.speech.get(), nullptr, this, nullptr);
    player_->stop();
    reading_.stop();
    speaking_ = false;
    balloon_->hide();
    motion_.reset();
    // The stopped request is popped without finished being emitted.
    queue_.pop_front();
    running_ = false;
}

AgentRequest DesktopCharacter::enqueue(Pending pending)
{
    const AgentRequest request = pending.request;
    queue_.push_back(std::move(pending));
    // Calls only queue: the work starts once the caller has returned.
    QTimer::singleShot(0, this, &DesktopCharacter::pump);
    return request;
}

void DesktopCharacter::pump()
{
    // This is only scheduled, never called from inside finishCurrent, so an entry that finishes at
    // once does not recurse through begin.
    if (running_ || queue_.empty())
        return;
    running_ = true;
    begin(queue_.front());
}

void DesktopCharacter::begin(Pending &p)
{
    const bool visible = window_->isVisible();
    switch (p.kind) {
    case Kind::Show:
        if (visible) {
            finishCurrent();
            return;
        }
        window_->move(position_);
        // A fast show starts at the motion's end pose (t 1), while a slow show starts at t 0 and
        // plays the motion.
        window_->setPose(poseAt(Motion::Show, p.fast ? 1.0 : 0.0));
        window_->show();
        // The frame timer keeps running while the window is visible, so tick keeps the idle and
        // speaking poses moving.
        frames_.start();
        if (p.fast)
            finishCurrent();
        else
            startMotion(Motion::Show, durationOf(Motion::Show));
        return;
    case Kind::Hide:
        balloon_->hide();
        // A hidden or fast hide skips the motion and finishes at once.
        if (!visible || p.fast) {
            window_->hide();
            frames_.stop();
            finishCurrent();
        } else {
            startMotion(Motion::Hide, durationOf(Motion::Hide));
        }
        return;
    case Kind::Speak:
        // The speech starts on its first samples, or once a synthesis that
        // made none has finished.
        if (!p.speech->pcm().samples.isEmpty() || p.speech->isFinished())
            beginSpeech();
        else
            connect(p.speech.get(), &SpeechJob::progressed, this, &DesktopCharacter::beginSpeech,
                    Qt::SingleShotConnection);
        return;
    case Kind::Play:
        if (!visible) {
            finishCurrent();
            return;
        }
        startMotion(p.motion, durationOf(p.motion));
        return;
    case Kind::Move:
        // The speed is used as the motion's duration in milliseconds, so zero or less, or a hidden
        // window, jumps straight to the target.
        if (!visible || p.speed <= 0) {
            position_ = p.target;
            window_->move(position_);
            finishCurrent();
            return;
        }
        moveFrom_ = position_;
        // toward is passed as the offset from the current position to the target.
        startMotion(Motion::Move, p.speed, QPointF(p.target - position_));
        return;
    case Kind::Gesture: {
        if (!visible) {
            finishCurrent();
            return;
        }
        // The shoulder is estimated at the window's horizontal middle and 55% of its height: a 160
        // by 160 window at (100, 100) gives (180, 188).
        const QPointF shoulder = QPointF(position_) + QPointF(info_.width / 2.0, info_.height * 0.55);
        startMotion(Motion::Gesture, durationOf(Motion::Gesture), QPointF(p.target) - shoulder);
        return;
    }
    }
}

void DesktopCharacter::beginSpeech()
{
    // This relies on the speech entry still being the front of the queue.
    const Pending &p = queue_.front();
    speaking_ = true;
    // The voice goes first: laying out the balloon takes longer than the
    // first samples do. Without a voice (synthesis failed or made nothing)
    // the balloon alone carries the text for a reading time.
    if (!p.speech->pcm().samples.isEmpty())
        player_->play(p.speech);
    else
        reading_.start(readingTimeMs(p.shown));
    // The balloon is shown only when the window is visible, the BalloonOn bit is set and the text
    // is not blank.
    if (window_->isVisible() && (balloonStyle_ & BalloonOn) && !p.shown.trimmed().isEmpty()) {
        balloonLinger_.stop();
        // The window being explained is the one the user is working in.
        const QWidget *explained = QApplication::activeWindow();
        balloon_->showText(p.shown, window_->frameGeometry(), explained ? explained->frameGeometry() : QRect());
    }
}

void DesktopCharacter::finishSpeech()
{
    speaking_ = false;
    // The balloon stays up for 900 ms after speech; a following speech stops that timer before it
    // shows its own text.
    balloonLinger_.start(balloonLingerMs);
    finishCurrent();
}

void DesktopCharacter::startMotion(Motion motion, int duration, QPointF toward)
{
    motion_ = motion;
    // A duration of at least 1 ms keeps the division in tick finite.
    motionDuration_ = std::max(1, duration);
    toward_ = toward;
    motionClock_.start();
    frames_.start();
    // Calling tick immediately shows the first pose without waiting a frame.
    tick();
}

void DesktopCharacter::tick()
{
    const double seconds = life_.elapsed() / 1000.0;
    if (!motion_) {
        window_->setPose(speaking_ ? speakingPose(seconds, player_->loudness()) : idlePose(seconds));
        return;
    }
    // The fraction of the motion that has elapsed, capped at 1: 500 ms into a 1000 ms motion gives
    // 0.5.
    const double t = std::min(1.0, double(motionClock_.elapsed()) / motionDuration_);
    window_->setPose(poseAt(*motion_, t, toward_));
    if (*motion_ == Motion::Move) {
        // moveFrom_ plus toward_ is the target; at t 0.5 the eased position is halfway there.
        const QPointF from(moveFrom_), to(moveFrom_ + toward_.toPoint());
        position_ = (from + (to - from) * easeInOut(t)).toPoint();
        window_->move(position_);
    }
    if (t < 1.0)
        return;
    if (*motion_ == Motion::Hide) {
        window_->hide();
        frames_.stop();
    }
    // The motion is cleared before finishing, so the next tick goes back to the idle or speaking
    // pose.
    motion_.reset();
    finishCurrent();
}

void DesktopCharacter::finishCurrent()
{
    // This needs a running entry at the front; it is popped before finished is emitted, so
    // handlers see the queue without it.
    const AgentRequest done = queue_.front().request;
    queue_.pop_front();
    running_ = false;
    QTimer::singleShot(0, this, &DesktopCharacter::pump);
    emit finished(done);
}

} // namespace vordana::assistant
