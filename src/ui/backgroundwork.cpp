/*
 * Runs a task on a worker thread while a progress dialog polls a shared WorkProgress. The work
 * sets totals, reports steps and calls keeping() before it stores its result; the dialog reads the
 * counters on a timer and calls cancel(). The state leaves Running only once, to Cancelled or to
 * Keeping, by compare-and-swap, so a cancel and the start of keeping can never both win. run
 * blocks in a nested event loop until the thread finishes, then rethrows any failure.
 */
#include "backgroundwork.h"

#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace vordana::ui {

void WorkProgress::step(qsizetype done)
{
    // Stored before the check, so the window shows the last amount even when this throws.
    done_ = done;
    if (state_ == Cancelled)
        throw WorkCancelled{};
}

void WorkProgress::keeping()
{
    int running = Running;
    // Succeeds only from Running; a cancel that came first makes this throw, so nothing is kept.
    if (!state_.compare_exchange_strong(running, Keeping))
        throw WorkCancelled{};
}

bool WorkProgress::cancel()
{
    int running = Running;
    // A repeated cancel also returns true; it is false only once the work is keeping.
    return state_.compare_exchange_strong(running, Cancelled) || state_ == Cancelled;
}

namespace {

// The progress window: closing it, Esc and Cancel all ask the work to stop;
// it goes away when the work has ended.
class ProgressWindow : public QDialog {
public:
    ProgressWindow(QWidget *parent, const QString &title, const QString &label, WorkProgress &progress)
        : QDialog(parent), progress_(progress)
    {
        setWindowTitle(title);
        setWindowModality(Qt::WindowModal);
        label_ = new QLabel(label, this);
        label_->setWordWrap(true);
        bar_ = new QProgressBar(this);
        bar_->setObjectName(QStringLiteral("workProgress"));
        bar_->setMinimumWidth(fontMetrics().averageCharWidth() * 50);
        // A busy indicator until the work sets a total.
        bar_->setRange(0, 0);
        button_ = new QPushButton(QStringLiteral("&Cancel"), this);
        button_->setObjectName(QStringLiteral("cancelButton"));
        button_->setDefault(true);
        connect(button_, &QPushButton::clicked, this, &ProgressWindow::askToStop);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(label_);
        layout->addWidget(bar_);
        layout->addWidget(button_, 0, Qt::AlignRight);
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] { showProgress(); });
        timer->start(50);
    }

    // Esc reaches reject, and the window stays open until run hides it.
    void reject() override { askToStop(); }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        event->ignore();
        askToStop();
    }

private:
    void askToStop()
    {
        if (!progress_.cancel())
            return;
        button_->setEnabled(false);
        label_->setText(QStringLiteral("Cancelling: nothing is kept..."));
    }

    void showProgress()
    {
        const WorkProgress &progress = progress_;
        const qsizetype total = progress.total();
        if (total > 0) {
            bar_->setRange(0, 1000);
            // Shown in thousandths of the total, with done clamped: 100 of 400 gives 250, and 500
            // of 400 gives 1000.
            bar_->setValue(int(1000 * qMin(progress.done(), total) / total));
        }
        if (progress.isKeeping() && button_->isEnabled()) {
            button_->setEnabled(false);
            label_->setText(QStringLiteral("Storing..."));
        }
    }

    WorkProgress &progress_;
    QLabel *label_;
    QProgressBar *bar_;
    QPushButton *button_;
};

} // namespace

bool BackgroundWork::run(QWidget *parent, const QString &title, const QString &label,
                         const std::function<void(WorkProgress &)> &work)
{
    WorkProgress progress;
    std::exception_ptr failure;
    bool cancelled = false;
    QThread *thread = QThread::create([&] {
        try {
            work(progress);
        } catch (const WorkCancelled &) {
            cancelled = true;
        } catch (...) {
            failure = std::current_exception();
        }
    });
    ProgressWindow window(parent, title, label, progress);
    QEventLoop loop;
    // finished comes from the worker thread, so quit is queued and still takes effect once exec
    // runs, even if the work ends first.
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    window.show();
    loop.exec();
    // finished is emitted just before the thread ends, so waiting makes sure it has stopped before
    // it is deleted and the locals it captured go away.
    thread->wait();
    delete thread;
    window.hide();
    if (failure)
        std::rethrow_exception(failure);
    return !cancelled;
}

} // namespace vordana::ui
