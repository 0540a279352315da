// The memo box, the fixed-choice list and the colour list over lesson and
// course records, offscreen: each shows the current record's field, writes
// what is chosen or typed through the cursor, and lets Tab move on.
#include "data/table.h"
#include "data/tables.h"
#include "support/qstringprinter.h"
#include "support/testsupport.h"
#include "ui/dbchoicecombo.h"
#include "ui/dbcolorlist.h"
#include "ui/dbmemo.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace vordana;

namespace {

// One window with the control between two boxes, over a table of two records.
class FieldBoxTest : public ::testing::Test {
protected:
    // Creates the table file in the temporary directory from the given definition, opens it, and
    // starts the layout with the box that comes before the control in tab order. show must follow
    // to add the control and the box after it.
    void open(const data::TableDef &def, const QString &name)
    {
        table.setTableName(dir.file(name));
        table.createTable(def);
        table.open();
        layout = new QVBoxLayout(&window);
        layout->addWidget(before = new QLineEdit(&window));
    }
    // The control goes between before and after, so a Tab from it can be checked against after.
    // The window is shown and made active so that focus and simulated keys reach the widgets even
    // offscreen.
    void show(QWidget *control)
    {
        layout->addWidget(control);
        layout->addWidget(after = new QLineEdit(&window));
        window.show();
        QApplication::setActiveWindow(&window);
    }
    // Each call appends, fills and posts one record, so the cursor is left on the record added
    // last.
    void add(const QString &field, const QVariant &value)
    {
        table.append();
        table.setValue(field, value);
        table.post();
    }
    // Reads through a second Table opened on the same file at the cursor's record number. The
    // check therefore sees what the post wrote to the file, not what the cursor under test still
    // holds.
    QVariant storedValue(const QString &field)
    {
        data::Table other;
        other.setTableName(table.tableName());
        other.open();
        other.setRecNo(table.recNo());
        return other.value(field);
    }

    // Members are destroyed in reverse order. The window goes first, taking the bound controls
    // with it, before the source and the table they point at, and the directory outlives the table
    // file.
    test::TempDir dir;
    data::Table table;
    data::DataSource source{&table};
    QWidget window;
    // The layout and both boxes are owned by window through their Qt parents; the pointers are
    // only set once open and show have run.
    QVBoxLayout *layout;
    QLineEdit *before, *after;
};

TEST_F(FieldBoxTest, MemoWritesItsLinesAndTabMovesOn)
{
    open(data::tables::courses(), "Courses.DB");
    add(field::Course_Comment, "First course");
    // The cursor stays on this second record, whose comment is null, so the memo is bound while it
    // shows nothing.
    add(field::Course_Comment, QVariant());
    auto *memo = new ui::DbMemo(&window);
    memo->bind(&source, field::Course_Comment);
    show(memo);
    EXPECT_EQ(memo->toPlainText(), "");

    memo->setFocus();
    QTest::keyClicks(memo, "Words for");
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "grade three");
    // Tab must move the focus on rather than put a tab character into the text, which the check on
    // the text below confirms.
    QTest::keyClick(memo, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after) << "Tab leaves the memo";
    EXPECT_EQ(memo->toPlainText(), "Words for\ngrade three") << "and types no tab";
    // Typing has put the table into Edit without posting it; the explicit post writes the two
    // lines to the file.
    EXPECT_EQ(table.state(), data::Table::State::Edit);
    table.post();
    EXPECT_EQ(storedValue(field::Course_Comment).toString(), "Words for\ngrade three");

    table.first();
    EXPECT_EQ(memo->toPlainText(), "First course") << "the memo follows the current record";
    // Backtab from after returns to the memo. Only gaining the focus must not start an edit, so
    // the table stays in Browse.
    QTest::keyClick(after, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), memo);
    EXPECT_EQ(table.state(), data::Table::State::Browse) << "passing through writes nothing";
}

TEST_F(FieldBoxTest, ChoiceListShowsTheFieldAndWritesTheChoice)
{
    open(data::tables::lessons(), "LESSONS.DB");
    add(field::AgentCharacter, "Merlin");
    add(field::AgentCharacter, "Bonzo");
    // Moving back to the first record makes the list open on its value, "Merlin", which is choice
    // 1.
    table.first();
    auto *list = new ui::DbChoiceCombo(&window);
    list->setChoices({"Peedy", "Merlin", "Genie", "Robby"});
    list->bind(&source, field::AgentCharacter);
    show(list);
    EXPECT_EQ(list->currentText(), "Merlin");

    list->setFocus();
    // Down from Merlin, at index 1, selects Genie at index 2. The choice is written into the
    // cursor at once, before any post.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(table.asString(field::AgentCharacter), "Genie");
    // "Robby" is the only choice that starts with R, so one key is enough to select it.
    QTest::keyClick(list, Qt::Key_R);
    EXPECT_EQ(table.asString(field::AgentCharacter), "Robby") << "typing a first letter chooses";
    table.post();
    EXPECT_EQ(storedValue(field::AgentCharacter).toString(), "Robby");

    // The last record holds "Bonzo", which is none of the four choices.
    table.last();
    EXPECT_EQ(list->currentIndex(), -1) << "a value that is no choice shows none";
    EXPECT_EQ(table.asString(field::AgentCharacter), "Bonzo") << "and is left alone";
    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
}

// Each case is checked both ways, so fromStored and toStored must invert each other. For example,
// 0x00123456 gives red 0x56, green 0x34 and blue 0x12.
TEST(DbColorList, StoredValuesHaveRedInTheLowestByte)
{
    const struct {
        qint64 stored;
        QColor colour;
    } cases[] = {
        {0x000000FF, QColor(255, 0, 0)},       {0x0000FF00, QColor(0, 255, 0)},
        {0x00FF0000, QColor(0, 0, 255)},       {0x00000000, QColor(0, 0, 0)},
        {0x00FFFFFF, QColor(255, 255, 255)},   {0x00123456, QColor(0x56, 0x34, 0x12)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(ui::DbColorList::fromStored(c.stored), c.colour);
        EXPECT_EQ(ui::DbColorList::toStored(c.colour), c.stored);
    }
}

TEST_F(FieldBoxTest, ColourListShowsTheStoredColourAndWritesTheChosenOne)
{
    open(data::tables::lessons(), "LESSONS.DB");
    add(field::FontColor, 0);
    auto *list = new ui::DbColorList(&window);
    list->bind(&source, field::FontColor);
    show(list);

    const struct {
        int stored;
        const char *shown;
        QColor colour;
    } cases[] = {
        {0x000000FF, "Red", QColor(255, 0, 0)},
        {0x00FF0000, "Blue", QColor(0, 0, 255)},
        {0x00808000, "Teal", QColor(0, 128, 128)},
        {0x00000080, "Maroon", QColor(128, 0, 0)},
        {0x00123456, "Custom", QColor(0x56, 0x34, 0x12)},
        {0x00FFFFFF, "White", QColor(255, 255, 255)},
    };
    // Each value is posted through the table, and the list must follow it. 0x00123456 matches none
    // of the named entries, so it shows as "Custom" while the colour is still decoded from the
    // stored value.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        table.edit();
        table.setInteger(field::FontColor, c.stored);
        table.post();
        EXPECT_EQ(list->currentText(), c.shown);
        EXPECT_EQ(list->color(), c.colour);
    }

    table.edit();
    // Clearing the field leaves it null, which selects no entry at all.
    table.clearField(field::FontColor);
    table.post();
    EXPECT_EQ(list->currentIndex(), -1) << "no colour stored";

    for (const auto &c : cases) {
        // "Custom" cannot be reached by typing a name, so this loop only types the named colours.
        if (QLatin1String(c.shown) == QLatin1String("Custom"))
            continue;
        SCOPED_TRACE(c.shown);
        list->setFocus();
        QTest::qWait(QApplication::keyboardInputInterval() + 50); // a new search, not a longer one
        QTest::keyClicks(list, QString::fromLatin1(c.shown));
        EXPECT_EQ(list->currentText(), c.shown);
        table.post();
        // Typing the name and posting must store exactly the integer that the same case displayed
        // in the first loop, closing the round trip.
        EXPECT_EQ(storedValue(field::FontColor).toInt(), c.stored);
    }
    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
}

} // namespace
