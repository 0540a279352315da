// The hat picture that starts a window's guided tour: by mouse and, once Tab
// has reached it, by Space or Enter, with a frame while it has the focus.
#include "assistant/hatimage.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using namespace vordana::assistant;

namespace {

// A shown, active window with a line edit above the hat; the line edit has the focus, so one Tab
// moves it to the hat.
struct HatImageTest : ::testing::Test {
    HatImageTest()
    {
        // The layout and both widgets are children of window and are deleted with it.
        auto *layout = new QVBoxLayout(&window);
        box = new QLineEdit(&window);
        hat = new HatImage(&window);
        layout->addWidget(box);
        layout->addWidget(hat);
        window.show();
        QApplication::setActiveWindow(&window);
        // Keyboard and focus tests need an active window; a failure here is reported, but the
        // fixture goes on.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        box->setFocus();
    }

    QWidget window;
    QLineEdit *box;
    HatImage *hat;
};

TEST_F(HatImageTest, ClickStartsTheTourWithoutTakingTheFocus)
{
    QSignalSpy clicked(hat, &HatImage::clicked);
    QTest::mouseClick(hat, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    // The focus stays in the line edit after the click.
    EXPECT_EQ(QApplication::focusWidget(), box);
}

TEST_F(HatImageTest, TabReachesItAndSpaceOrEnterStartsTheTour)
{
    QTest::keyClick(box, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), hat);
    QSignalSpy clicked(hat, &HatImage::clicked);
    // Space, Return and keypad Enter each give one click; other keys give none.
    const struct {
        Qt::Key key;
        int clicks;
    } cases[] = {{Qt::Key_Space, 1}, {Qt::Key_Return, 1}, {Qt::Key_Enter, 1}, {Qt::Key_A, 0}, {Qt::Key_Escape, 0}};
    for (const auto &c : cases) {
        // Cleared for each key, so each count belongs to that key alone.
        clicked.clear();
        QTest::keyClick(hat, c.key);
        EXPECT_EQ(clicked.count(), c.clicks) << "key " << c.key;
    }
}

TEST_F(HatImageTest, ShowsAFrameOnlyWhileItHasTheFocus)
{
    // Grabbed before the hat has the focus; once the focus leaves, the picture must be exactly
    // this again.
    const QImage plain = hat->grab().toImage();
    QTest::keyClick(box, Qt::Key_Tab);
    ASSERT_TRUE(hat->hasFocus());
    const QImage focused = hat->grab().toImage();
    EXPECT_NE(plain, focused);
    box->setFocus();
    EXPECT_EQ(hat->grab().toImage(), plain);
}

} // namespace
