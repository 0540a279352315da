// Work run behind a progress window: on a thread of its own, its errors
// brought back, and Cancel (or Esc) stopping it until it keeps its result.
#include "ui/backgroundwork.h"

#include "base/error.h"
#include "support/qstringprinter.h"
#include "support/whenshown.h"

#include <QDialog>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>

using namespace vordana;
using ui::BackgroundWork;
using ui::WorkProgress;

namespace {

// run returns true when the work completes; the work must run on a thread other than the caller's,
// and an Error it throws must come back out of run with its text.
TEST(BackgroundWork, RunsOffTheWindowsThreadAndBringsBackItsError)
{
    QWidget parent;
    parent.show();
    QThread *workThread = nullptr;
    EXPECT_TRUE(BackgroundWork::run(&parent, "Import Students", "Adding...", [&](WorkProgress &p) {
        workThread = QThread::currentThread();
        p.setTotal(3);
        // Steps 0 through 3 reach the total of 3.
        for (int i = 0; i <= 3; ++i)
            p.step(i);
        p.keeping();
    }));
    EXPECT_NE(workThread, nullptr);
    EXPECT_NE(workThread, QThread::currentThread());

    try {
        BackgroundWork::run(&parent, "Import Students", "Adding...",
                            [](WorkProgress &) { throw Error("The disk is full."); });
        ADD_FAILURE() << "the work's error was lost";
    } catch (const Error &e) {
        EXPECT_EQ(e.text(), "The disk is full.");
    }
}

// Esc and the Cancel button each make run return false; Esc after the work called keeping() lets
// it return true. Each way must show the given title, and a cancelled run must have moved the bar
// off 0%.
TEST(BackgroundWork, EscAndCancelStopTheWorkUntilItKeepsItsResult)
{
    QWidget parent;
    parent.show();
    enum How { Esc, CancelButton, AfterKeeping };
    for (How how : {Esc, CancelButton, AfterKeeping}) {
        SCOPED_TRACE(int(how));
        std::atomic<bool> pressed{false};
        std::atomic<int> steps{0};
        QString title, bar;
        // Runs on the caller's thread once the modal window shows, while run waits; it waits for
        // enough counted steps before reading the window and pressing.
        test::whenShown<QDialog>([&](QDialog *window) {
            // Let the work get going first.
            while (steps < (how == AfterKeeping ? 1 : 5))
                QTest::qWait(5);
            QTest::qWait(100); // a repaint of the bar
            title = window->windowTitle();
            bar = window->findChild<QProgressBar *>()->text();
            if (how == CancelButton)
                QTest::mouseClick(window->findChild<QPushButton *>("cancelButton"), Qt::LeftButton);
            else
                QTest::keyClick(window, Qt::Key_Escape);
            pressed = true;
        });
        const bool ended = BackgroundWork::run(&parent, "Import Students", "Adding...", [&](WorkProgress &p) {
            p.setTotal(100);
            if (how == AfterKeeping) {
                p.keeping();
                ++steps;
                // Holds the work until the key press, so the press lands after keeping().
                while (!pressed)
                    QThread::msleep(2);
                return;
            }
            // The loop has no exit of its own, so the run can only end through the cancel; the
            // step stays capped at 50 of 100.
            for (int i = 0;; i = qMin(i + 1, 50)) {
                p.step(i);
                ++steps;
                QThread::msleep(2);
            }
        });
        EXPECT_EQ(ended, how == AfterKeeping);
        EXPECT_EQ(title, "Import Students");
        if (how != AfterKeeping) {
            EXPECT_NE(bar, "0%") << "the bar follows the work";
        }
    }
}

} // namespace
