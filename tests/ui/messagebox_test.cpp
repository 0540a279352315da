// The real message boxes: a long text (the report of an import with
// thousands of skipped lines) stays within the screen and scrolls, its
// buttons in reach; a short one is an ordinary message box.
#include "base/messages.h"

#include "support/whenshown.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace vordana;

namespace {

TEST(MessageBoxes, ALongTextFitsTheScreenAndScrolls)
{
    QString text = QStringLiteral("Found 4482 words in the file; 0 added to the lesson.\n\nLines skipped:");
    for (int i = 1; i <= 4482; ++i)
        text += QStringLiteral("\nline %1: \"word%1\" is in the lesson already").arg(i);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const auto buttons : {Messages::Buttons::Ok, Messages::Buttons::YesNo}) {
        bool checked = false;
        test::whenShown<QDialog>([&](QDialog *box) {
            checked = true;
            EXPECT_TRUE(screen.contains(box->frameGeometry())) << box->height() << " > " << screen.height();
            auto *area = box->findChild<QPlainTextEdit *>();
            if (!area) {
                ADD_FAILURE() << "no scrolling text";
                box->reject();
                return;
            }
            EXPECT_TRUE(area->isReadOnly());
            EXPECT_EQ(area->toPlainText(), text);
            EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
            EXPECT_NE(area->focusPolicy() & Qt::TabFocus, 0);
            QTest::keyClick(area, Qt::Key_End, Qt::ControlModifier); // the keyboard reaches the end
            EXPECT_EQ(area->verticalScrollBar()->value(), area->verticalScrollBar()->maximum());
            QList<QAbstractButton *> shown;
            for (QAbstractButton *b : box->findChildren<QAbstractButton *>())
                if (b->isVisible()) {
                    shown << b;
                    EXPECT_TRUE(box->rect().contains(QRect(b->mapTo(box, QPoint(0, 0)), b->size())));
                }
            EXPECT_EQ(shown.size(), buttons == Messages::Buttons::Ok ? 1 : 2);
            // The first button has the focus and is the default: Enter answers at once.
            EXPECT_NE(qobject_cast<QAbstractButton *>(box->focusWidget()), nullptr);
            QTest::keyClick(box, Qt::Key_Return);
        });
        const Messages::Answer answer = Messages::show(Messages::Icon::Information, text, buttons);
        EXPECT_TRUE(checked);
        EXPECT_EQ(answer, buttons == Messages::Buttons::Ok ? Messages::Answer::Ok : Messages::Answer::Yes);
    }
}

TEST(MessageBoxes, AShortTextIsAnOrdinaryMessageBox)
{
    bool checked = false;
    test::whenShown<QMessageBox>([&](QMessageBox *box) {
        checked = true;
        EXPECT_EQ(box->text(), "Delete record?");
        box->button(QMessageBox::No)->click();
    });
    EXPECT_FALSE(Messages::askYesNo(Messages::Icon::Confirmation, QStringLiteral("Delete record?")));
    EXPECT_TRUE(checked);
}

} // namespace
