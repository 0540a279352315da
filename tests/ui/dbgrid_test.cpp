// The grid over a table of students, offscreen: it follows the table's
// cursor and moves it, edits through the cursor when asked to, and lets Tab
// move on to the next control.
#include "data/table.h"
#include "data/tables.h"
#include "support/qstringprinter.h"
#include "support/scriptedmessages.h"
#include "support/testsupport.h"
#include "ui/dbgrid.h"
#include "ui/tablemodel.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace vordana;

namespace {

// Three students are kept in recNo order: ada Lovelace, bo Berg and kim Zane. The cursor starts on
// the first. The grid sits between two boxes so that tab order in both directions can be checked.
class DbGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        students.setTableName(dir.file("Students.DB"));
        students.createTable(data::tables::students());
        students.open();
        for (auto [login, last] : {std::pair{"ada", "Lovelace"}, {"bo", "Berg"}, {"kim", "Zane"}}) {
            students.append();
            students.setString(field::Login_Name, login);
            students.setString(field::Last_Name, last);
            students.post();
        }
        students.first();
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(before = new QLineEdit(&window));
        layout->addWidget(grid = new ui::DbGrid(&window));
        layout->addWidget(after = new QLineEdit(&window));
        // Each column is given its field, header title and width in characters. SS_Number is left
        // empty in every record.
        grid->setSource(&source, {{field::Login_Name, "Login Name", 15},
                                  {field::Last_Name, "Last Name", 20},
                                  {field::SS_Number, "SS Number", 11}});
        window.show();
        QApplication::setActiveWindow(&window);
    }
    // Keys go wherever the focus is, as the editor opens on the first one.
    static void type(const QString &keys)
    {
        // Each character is sent to whatever widget holds the focus at that moment. The first key
        // lands on the grid and opens the editor, and the rest go into the editor.
        for (QChar c : keys)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    // Enter in a cell editor commits once the key is handled.
    static void pressEnter()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    }
    QLineEdit *openEditor() const
    {
        // Returns the focused line edit only if it lies inside the grid. The before and after
        // boxes are also line edits and must not count as an open cell editor.
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        return editor && grid->isAncestorOf(editor) ? editor : nullptr;
    }
    // Opens a separate Table on the file, so the value read is the one that was actually posted.
    QString storedLastName(int recNo)
    {
        data::Table other;
        other.setTableName(students.tableName());
        other.open();
        other.setRecNo(recNo);
        return other.asString(field::Last_Name);
    }

    // Collects the texts of messages shown during the test. It is checked for one message on a
    // refused post and for none on a successful one.
    test::ScriptedMessages messages;
    test::TempDir dir;
    data::Table students;
    data::DataSource source{&students};
    QWidget window;
    QLineEdit *before, *after;
    ui::DbGrid *grid;
};

TEST_F(DbGridTest, ShowsTheColumnsWithTitlesAndWidthsInCharacters)
{
    ASSERT_EQ(grid->model()->columnCount(), 3);
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "Last Name");
    // Row 2, column 1 is the last name of the third record, kim Zane.
    EXPECT_EQ(grid->model()->data(grid->model()->index(2, 1)).toString(), "Zane");
    const int charWidth = grid->fontMetrics().averageCharWidth();
    // The width is given in characters and converted with the font's average character width, so
    // 20 characters are at least 20 times that width.
    EXPECT_GE(grid->columnWidth(1), 20 * charWidth);
    EXPECT_LT(grid->columnWidth(0), grid->columnWidth(1)) << "15 characters are narrower than 20";
}

TEST_F(DbGridTest, TheSelectedRowIsTheTablesCurrentRecordBothWays)
{
    // Grid rows count from 0 and record numbers from 1, so row 2 is recNo 3.
    EXPECT_EQ(grid->currentIndex().row(), 0);
    students.last();
    EXPECT_EQ(grid->currentIndex().row(), 2) << "moving the cursor selects the row";
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(2, {}));

    grid->setFocus();
    // Up from row 2 goes to row 1, which is recNo 2, bo.
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(students.recNo(), 2) << "moving in the grid moves the cursor";
    EXPECT_EQ(students.asString(field::Login_Name), "bo");
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(students.recNo(), 1);

    const QRect third = grid->visualRect(grid->model()->index(2, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_EQ(students.asString(field::Login_Name), "kim") << "a click moves the cursor";

    // A record being appended has no row yet, so nothing is selected. Cancel returns the cursor to
    // kim in row 2.
    students.append();
    EXPECT_FALSE(grid->selectionModel()->hasSelection()) << "a record being added has no row yet";
    students.cancel();
    EXPECT_EQ(grid->currentIndex().row(), 2);
}

TEST_F(DbGridTest, ReadOnlyByDefaultAndTabMovesOn)
{
    grid->setFocus();
    // With the grid not editable, neither typing nor F2 may open an editor or start an edit.
    QTest::keyClicks(grid, "xyz");
    QTest::keyClick(grid, Qt::Key_F2);
    EXPECT_EQ(QApplication::focusWidget(), grid) << "no cell editor opens";
    EXPECT_EQ(students.state(), data::Table::State::Browse);
    EXPECT_EQ(students.asString(field::Last_Name), "Lovelace");

    // Tab order runs before, grid, after; Tab and Backtab must leave the grid rather than move
    // between cells.
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
    QTest::keyClick(after, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    QTest::keyClick(grid, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), before);
}

TEST_F(DbGridTest, AnEditIsPostedThroughTheCursorAndTabMovesOn)
{
    grid->setEditable(true);
    grid->setFocus();
    // Down moves to row 1 (bo) and Right moves to the Last Name column. The first typed letter
    // then opens that cell's editor.
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Right);
    type("Brown");
    ASSERT_TRUE(openEditor());
    pressEnter();
    EXPECT_FALSE(openEditor());
    EXPECT_EQ(students.state(), data::Table::State::Browse);
    // Posting must not move the cursor, so it stays on bo's record.
    EXPECT_EQ(students.recNo(), 2);
    EXPECT_EQ(storedLastName(2), "Brown");

    // Down moves to kim in the same column. Tab in the open editor both posts "Zorn" and leaves
    // the grid.
    QTest::keyClick(grid, Qt::Key_Down);
    type("Zorn");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after) << "Tab in a cell posts and leaves the grid";
    EXPECT_EQ(storedLastName(3), "Zorn");

    QTest::keyClick(after, Qt::Key_Backtab);
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_TRUE(openEditor());
    openEditor()->setText("Nobody");
    // The text is changed only inside the editor; Escape closes it without writing anything to the
    // record.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(openEditor());
    EXPECT_EQ(storedLastName(3), "Zorn") << "Escape drops the edit";
    EXPECT_EQ(messages.texts(), QStringList());
}

TEST_F(DbGridTest, ARefusedPostShowsTheMessageAndKeepsTheTypedText)
{
    // "12x" cannot fit the mask "###-##-####", so posting it must be refused.
    students.setPictureMask(field::SS_Number, "###-##-####");
    grid->setEditable(true);
    grid->setFocus();
    // End moves to the last column, SS Number, in the first row.
    QTest::keyClick(grid, Qt::Key_End);
    type("12x");
    pressEnter();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().contains("does not fit")) << messages.texts().first().toStdString();
    ASSERT_TRUE(openEditor()) << "the cell stays open";
    EXPECT_EQ(openEditor()->text(), "12x");
    // The refused post leaves the table in Browse with the field still empty. The typed text
    // survives only in the editor, which stays open.
    EXPECT_EQ(students.state(), data::Table::State::Browse);
    EXPECT_EQ(students.asString(field::SS_Number), "");

    // The editor's text is selected first, so the new digits replace "12x" rather than add to it.
    openEditor()->selectAll();
    type("123-45-6789");
    pressEnter();
    EXPECT_FALSE(openEditor());
    // The count stays at one, so the successful post shows no further message.
    EXPECT_EQ(messages.texts().size(), 1);
    EXPECT_EQ(students.asString(field::SS_Number), "123-45-6789");
}

} // namespace
