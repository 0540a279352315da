#pragma once

#include <QString>

#include <atomic>
#include <functional>

class QWidget;

namespace vordana::ui {

// Thrown inside work that the user cancelled.
struct WorkCancelled {};

// What work on another thread tells its progress window, and how it learns
// that the user cancelled. Safe to use from the work's thread.
class WorkProgress {
public:
    void setTotal(qsizetype total) { total_ = total; }
    // The work has done this much; throws WorkCancelled once the user has
    // cancelled.
    void step(qsizetype done);
    // The work is about to keep its result: throws WorkCancelled if the user
    // has cancelled, and from now on Cancel no longer stops it.
    void keeping();

    // For the progress window.
    qsizetype total() const { return total_; }
    qsizetype done() const { return done_; }
    bool isKeeping() const { return state_ == Keeping; }
    // Asks the work to stop; false when it is keeping its result already.
    bool cancel();

private:
    enum State { Running, Cancelled, Keeping };
    std::atomic<qsizetype> total_{0};
    std::atomic<qsizetype> done_{0};
    std::atomic<int> state_{Running};
};

// Runs work on a thread of its own behind a window-modal progress window
// with a Cancel button (Esc cancels too), so the windows keep painting
// while it runs. Returns true when the work ended, false when it was
// cancelled; whatever else the work threw is thrown here.
class BackgroundWork {
public:
    static bool run(QWidget *parent, const QString &title, const QString &label,
                    const std::function<void(WorkProgress &)> &work);
};

} // namespace vordana::ui
