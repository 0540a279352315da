// The navigator bar over a table of grades, offscreen: buttons enabled by
// the table's state and position, delete asking first, replaced actions,
// and the ten-record steps stopping at the ends.
#include "data/table.h"
#include "data/tables.h"
#include "support/qstringprinter.h"
#include "support/scriptedmessages.h"
#include "support/testsupport.h"
#include "ui/dbnavigator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace vordana;
using Button = ui::DbNavigator::Button;

namespace {

class DbNavigatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grades.setTableName(dir.file("grades.db"));
        grades.createTable(data::tables::grades());
        grades.open();
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(box = new QLineEdit(&window));
        layout->addWidget(bar = new ui::DbNavigator(&window));
        bar->setSource(&source);
        window.show();
        QApplication::setActiveWindow(&window);
    }
    // Records are named "Grade 1" up to "Grade count", and the cursor is returned to the first
    // one.
    void addGrades(int count)
    {
        for (int i = 1; i <= count; ++i) {
            grades.append();
            grades.setString(field::Grade_Name, QStringLiteral("Grade %1").arg(i));
            grades.post();
        }
        grades.first();
    }
    // The enabled buttons, in the order of the enum.
    QList<Button> enabled() const
    {
        QList<Button> on;
        // Steps through the enum by its integer values from First to TenForward, which yields the
        // enabled buttons in declaration order.
        for (int b = int(Button::First); b <= int(Button::TenForward); ++b)
            if (bar->button(Button(b))->isEnabled())
                on << Button(b);
        return on;
    }

    test::ScriptedMessages messages;
    test::TempDir dir;
    data::Table grades;
    data::DataSource source{&grades};
    QWidget window;
    QLineEdit *box;
    ui::DbNavigator *bar;
};

TEST_F(DbNavigatorTest, ButtonsAreEnabledByTheTablesStateAndPosition)
{
    using B = Button;
    EXPECT_EQ(enabled(), (QList<B>{B::Insert, B::Refresh})) << "an empty table";
    addGrades(3);
    // On the first of three records, First, Prior and TenBack are off, and Post and Cancel stay
    // off while the table is browsing.
    EXPECT_EQ(enabled(), (QList<B>{B::Next, B::Last, B::Insert, B::Delete, B::Refresh, B::TenForward}));
    grades.next();
    EXPECT_EQ(enabled(), (QList<B>{B::First, B::Prior, B::Next, B::Last, B::Insert, B::Delete, B::Refresh, B::TenBack,
                                   B::TenForward}));
    grades.last();
    // On the last record, Next, Last and TenForward are off.
    EXPECT_EQ(enabled(), (QList<B>{B::First, B::Prior, B::Insert, B::Delete, B::Refresh, B::TenBack}));
    grades.edit();
    // Editing turns on Post and Cancel, while Insert and Delete stay enabled.
    EXPECT_EQ(enabled(), (QList<B>{B::First, B::Prior, B::Insert, B::Delete, B::Post, B::Cancel, B::Refresh, B::TenBack}));
    grades.cancel();
    grades.close();
    EXPECT_EQ(enabled(), QList<B>()) << "a closed table";
}

TEST_F(DbNavigatorTest, ButtonsMoveInsertPostAndCancel)
{
    addGrades(3);
    bar->click(Button::Last);
    EXPECT_EQ(grades.recNo(), 3);
    bar->click(Button::Prior);
    EXPECT_EQ(grades.recNo(), 2);
    bar->click(Button::First);
    EXPECT_EQ(grades.recNo(), 1);
    bar->click(Button::Next);
    EXPECT_EQ(grades.recNo(), 2);

    bar->click(Button::Insert);
    EXPECT_EQ(grades.state(), data::Table::State::Insert);
    grades.setString(field::Grade_Name, "Grade 9");
    // Cancel drops the inserted record, so only the three posted records remain.
    bar->click(Button::Cancel);
    EXPECT_EQ(grades.recordCount(), 3);
    bar->click(Button::Insert);
    grades.setString(field::Grade_Name, "Grade 9");
    bar->click(Button::Post);
    EXPECT_EQ(grades.state(), data::Table::State::Browse);
    EXPECT_EQ(grades.recordCount(), 4);
    EXPECT_EQ(messages.texts(), QStringList());
}

TEST_F(DbNavigatorTest, DeleteAsksFirstAndNoKeepsTheRecord)
{
    addGrades(2);
    // The scripted answer is used for the next message the bar shows; No must keep the record.
    messages.answerNext(Messages::Answer::No);
    bar->click(Button::Delete);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown().first().text, "Delete record?");
    EXPECT_EQ(messages.shown().first().icon, Messages::Icon::Confirmation);
    EXPECT_EQ(messages.shown().first().buttons, Messages::Buttons::YesNo);
    EXPECT_EQ(grades.recordCount(), 2);

    messages.answerNext(Messages::Answer::Yes);
    // Yes deletes the current record, Grade 1, which leaves Grade 2 current.
    bar->click(Button::Delete);
    EXPECT_EQ(grades.recordCount(), 1);
    EXPECT_EQ(grades.asString(field::Grade_Name), "Grade 2");
}

TEST_F(DbNavigatorTest, AReplacedActionRunsInsteadOfTheButtonsOwnWork)
{
    addGrades(2);
    int wizards = 0;
    // The replacement runs in place of the insert, yet the clicked signal still reports Insert as
    // the button.
    bar->setAction(Button::Insert, [&] { ++wizards; });
    QSignalSpy clicked(bar, &ui::DbNavigator::clicked);
    bar->click(Button::Insert);
    EXPECT_EQ(wizards, 1);
    EXPECT_EQ(grades.state(), data::Table::State::Browse) << "no blank record is added";
    EXPECT_EQ(grades.recordCount(), 2);
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked.first().first().value<Button>(), Button::Insert);
}

TEST_F(DbNavigatorTest, TenRecordStepsStopAtTheEnds)
{
    addGrades(25);
    bar->setButtons({Button::First, Button::TenBack, Button::Prior, Button::Next, Button::TenForward, Button::Last});
    const struct {
        Button button;
        int recNo;
    } steps[] = {{Button::TenForward, 11}, {Button::TenForward, 21}, {Button::TenForward, 25},
                 {Button::TenBack, 15},    {Button::TenBack, 5},     {Button::TenBack, 1}};
    for (const auto &s : steps) {
        bar->click(s.button);
        EXPECT_EQ(grades.recNo(), s.recNo);
    }
    EXPECT_FALSE(bar->button(Button::TenBack)->isEnabled());
    grades.last();
    EXPECT_FALSE(bar->button(Button::TenForward)->isEnabled());
    EXPECT_FALSE(bar->button(Button::Insert)->isVisible()) << "only the buttons asked for are shown";
}

TEST_F(DbNavigatorTest, ATableErrorIsShownAndTheRecordStaysBeingEdited)
{
    addGrades(1);
    // "Year 1" does not fit the mask "Grade #", so the post fails.
    grades.setPictureMask(field::Grade_Name, "Grade #");
    grades.edit();
    grades.setString(field::Grade_Name, "Year 1");
    bar->click(Button::Post);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().contains("does not fit")) << messages.texts().first().toStdString();
    // The failed post keeps the record in Edit, so Cancel is still available to drop the change.
    EXPECT_EQ(grades.state(), data::Table::State::Edit);
    EXPECT_TRUE(bar->button(Button::Cancel)->isEnabled());
}

TEST_F(DbNavigatorTest, HintsAreTooltipsAndTheKeyboardReachesTheButtons)
{
    addGrades(3);
    bar->setHints({{Button::Next, "Move to next record"}, {Button::Last, "Move to last record"}});
    EXPECT_EQ(bar->button(Button::Next)->toolTip(), "Move to next record");

    box->setFocus();
    QTest::keyClick(box, Qt::Key_Tab);
    // On the first of three records, First, Prior and TenBack are disabled, so Tab from the box
    // lands on Next.
    EXPECT_EQ(QApplication::focusWidget(), bar->button(Button::Next)) << "disabled buttons are passed over";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    // Space presses Next, which moves from record 1 to record 2.
    EXPECT_EQ(grades.recNo(), 2);
}

} // namespace
