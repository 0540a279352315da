// The one table model under grids and lists: rows in the table's order,
// following the table, and edits written through the cursor.
#include "data/table.h"
#include "data/tablefile.h"
#include "data/tables.h"
#include "support/scriptedmessages.h"
#include "support/testsupport.h"
#include "ui/tablemodel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace vordana;
using namespace vordana::data;

namespace {

// Each test gets a fresh Students table file in a temporary folder, opened and holding three
// posted records. Their logins are not in alphabetical order, so the tests can tell insertion
// order apart from index order.
class TableModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString path = dir.file("Students.DB");
        createTableFile(path, tables::students());
        table.setTableName(path);
        table.open();
        // The logins go in as kim, ada, bo. With no index set, model rows 0 to 2 follow this
        // order, and the row numbers expected below depend on it.
        for (auto [login, last] : {std::pair{"kim", "Zane"}, {"ada", "Lovelace"}, {"bo", "Berg"}}) {
            table.append();
            table.setString(field::Login_Name, login);
            table.setString(field::Last_Name, last);
            table.post();
        }
    }
    // Reads each row of one column through the default display role, so the result is what a view
    // would show, column formatter included.
    QStringList shownColumn(const ui::TableModel &model, int column)
    {
        QStringList out;
        for (int row = 0; row < model.rowCount(); ++row)
            out << model.data(model.index(row, column)).toString();
        return out;
    }
    test::TempDir dir;
    Table table;
};

// The first column's formatter changes only the display role; the edit role still returns the
// stored value. rowOf matches exactly, so "BO" finds no row and gives -1.
TEST_F(TableModelTest, RowsFollowTheTablesOrderAndColumnsShowTheirWay)
{
    ui::TableModel model(&table, {{field::Last_Name, "Last Name", [](const QString &v) { return v.toUpper(); }},
                                  {field::Login_Name, "Login"}});
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Last Name");
    EXPECT_EQ(shownColumn(model, 0), QStringList({"ZANE", "LOVELACE", "BERG"}));
    EXPECT_EQ(model.data(model.index(0, 0), Qt::EditRole).toString(), "Zane");
    // Student_Number is not one of the model's two columns, yet text() reads it for any row.
    EXPECT_EQ(model.text(1, field::Student_Number), "2") << "a field in no column";
    EXPECT_EQ(model.rowOf(field::Login_Name, "bo"), 2);
    EXPECT_EQ(model.rowOf(field::Login_Name, "BO"), -1);

    // The model is not told about the new index or the filter. The next reads must still show the
    // new order and then only the matching row.
    table.setIndexName("Login_Name_Insensitive");
    EXPECT_EQ(shownColumn(model, 1), QStringList({"ada", "bo", "kim"}));
    table.setFilter("Login_Name = 'kim'");
    table.setFiltered(true);
    EXPECT_EQ(shownColumn(model, 1), QStringList({"kim"}));
}

// Moving the cursor alone must emit neither resets nor dataChanged. A posted edit is one
// dataChanged on one row, and an append, which changes the row count, is one reset.
TEST_F(TableModelTest, MovingTheTableLeavesViewsAloneAndAChangedRecordIsOneRowChange)
{
    ui::TableModel model(&table, {{field::Last_Name, "Last Name"}});
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    table.first();
    table.next();
    table.last();
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(changes.count(), 0);

    // Record number 2 is model row 1, which is the row both corners of the change must name below.
    table.setRecNo(2);
    table.edit();
    table.setString(field::Last_Name, "Byron");
    EXPECT_EQ(changes.count(), 0) << "a pending value is not shown yet";
    table.post();
    ASSERT_EQ(changes.count(), 1);
    // Both the top-left and the bottom-right index lie on row 1, so exactly one row is reported as
    // changed.
    EXPECT_EQ(changes.first().at(0).toModelIndex().row(), 1);
    EXPECT_EQ(changes.first().at(1).toModelIndex().row(), 1);
    EXPECT_EQ(resets.count(), 0);

    table.append();
    table.setString(field::Login_Name, "cy");
    table.post();
    // The append grows rowCount from 3 to 4, and this is reported as a reset rather than as
    // dataChanged.
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(model.rowCount(), 4);
}

// Cells are read-only until setEditable(true); before that, flags lack ItemIsEditable and setData
// returns false.
TEST_F(TableModelTest, AnEditIsWrittenThroughTheCursorAndARefusedOneIsReported)
{
    test::ScriptedMessages messages;
    ui::TableModel model(&table, {{field::Login_Name, "Login"}, {field::Last_Name, "Last Name"}});
    EXPECT_FALSE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(model.index(0, 1), "Nope"));
    model.setEditable(true);
    EXPECT_TRUE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);

    ASSERT_TRUE(model.setData(model.index(2, 1), "Bergman"));
    EXPECT_EQ(model.data(model.index(2, 1)).toString(), "Bergman");
    // The write went through the cursor, so the cursor is left on the edited record: row 2 is
    // record number 3.
    EXPECT_EQ(table.recNo(), 3);
    // A second Table opened on the same file sees the new value, so the post reached the file, not
    // only the model.
    Table other;
    other.setTableName(dir.file("Students.DB"));
    other.open();
    ASSERT_TRUE(other.locate({field::Login_Name}, {"bo"}));
    EXPECT_EQ(other.asString(field::Last_Name), "Bergman");

    // Under this mask the edit of "zane" is expected to be refused. The table must go back to
    // Browse with the old value and one message shown, not keep a pending edit.
    table.setPictureMask(field::Last_Name, "###");
    EXPECT_FALSE(model.setData(model.index(0, 1), "zane"));
    EXPECT_EQ(table.state(), Table::State::Browse);
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), "Zane");
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().contains("does not fit")) << messages.texts().first().toStdString();
}

} // namespace
