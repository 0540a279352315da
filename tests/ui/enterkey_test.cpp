// Enter on a focused push button presses it, in a plain window and in a
// dialog, and leaves text boxes and other keys alone.
#include "ui/enterkey.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace vordana;

namespace {

TEST(EnterKey, EnterOnAFocusedButtonPressesItAnywhere)
{
    // The filter is installed on the whole application so it sees keys sent to any widget. It is
    // removed at the end so later tests run without it.
    ui::EnterPressesButtons filter;
    qApp->installEventFilter(&filter);
    // The same steps run once in a plain window and once in a dialog.
    for (bool dialog : {false, true}) {
        SCOPED_TRACE(dialog ? "dialog" : "window");
        QWidget plain;
        QDialog box;
        QWidget &window = dialog ? static_cast<QWidget &>(box) : plain;
        auto *layout = new QVBoxLayout(&window);
        auto *name = new QLineEdit(&window);
        auto *first = new QPushButton("First", &window);
        auto *second = new QPushButton("Second", &window);
        // Turning auto-default off keeps QDialog from pressing a focused button on Enter by
        // itself. Any press in either window must therefore come from the filter.
        first->setAutoDefault(false);
        second->setAutoDefault(false);
        layout->addWidget(name);
        layout->addWidget(first);
        layout->addWidget(second);
        QSignalSpy firstClicks(first, &QPushButton::clicked), secondClicks(second, &QPushButton::clicked);
        window.show();
        QApplication::setActiveWindow(&window);

        second->setFocus();
        // Return and keypad Enter each press the focused button, which gives two clicks.
        QTest::keyClick(second, Qt::Key_Return);
        QTest::keyClick(second, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(secondClicks.count(), 2);
        EXPECT_EQ(firstClicks.count(), 0);

        // None of the next three cases may press anything: Enter in a text box, Ctrl with Return,
        // or Enter once the button is disabled.
        name->setFocus();
        QTest::keyClick(name, Qt::Key_Return);
        second->setFocus();
        QTest::keyClick(second, Qt::Key_Return, Qt::ControlModifier);
        second->setEnabled(false);
        QTest::keyClick(&window, Qt::Key_Return);
        EXPECT_EQ(firstClicks.count(), 0);
        EXPECT_EQ(secondClicks.count(), 2) << "Enter in a box, with Ctrl, or on a disabled button presses nothing";
    }
    qApp->removeEventFilter(&filter);
}

} // namespace
