// What a cursor shows when it reads: the text of its values and the order of
// its records, read record by record or all at once.
#include "data/table.h"
#include "data/tablefile.h"
#include "support/testsupport.h"
#include "support/teststores.h"

#include <QFile>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace vordana;
using namespace vordana::data;

namespace {

class TableReadTest : public ::testing::Test {
protected:
    explicit TableReadTest(test::Store store = test::Store::Files) { test::useStore(store, dir.path()); }
    QString make(const TableDef &def)
    {
        const QString path = dir.file(def.fileName);
        Table t;
        t.setTableName(path);
        t.createTable(def);
        return path;
    }
    void sql(const QString &path, const char *statements)
    {
        sqlite3 *db = nullptr;
        sqlite3_open(path.toUtf8().constData(), &db);
        char *error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, statements, nullptr, nullptr, &error), SQLITE_OK) << error;
        sqlite3_free(error);
        sqlite3_close(db);
    }
    // One field read record by record and all at once; both must agree.
    QStringList column(Table &t, const QString &field)
    {
        QStringList moved;
        for (t.first(); !t.eof(); t.next())
            moved << t.asString(field);
        QStringList all;
        for (const QStringList &row : t.readAll({field}))
            all << row.at(0);
        EXPECT_EQ(all, moved) << "readAll and the cursor disagree";
        return moved;
    }
    test::TempDir dir;
};

// What reads the same from both stores; the cases that write values past
// the table store (into the file) stay with the files.
class TableReadStoresTest : public TableReadTest, public ::testing::WithParamInterface<test::Store> {
protected:
    TableReadStoresTest() : TableReadTest(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(Stores, TableReadStoresTest, test::bothStores(), test::storeName);

TEST_P(TableReadStoresTest, FloatTextIsTheShortestOfFifteenDigits)
{
    const TableDef def{"numbers.db", {{"Value", FieldType::Float, 0, ""}}, {}};
    struct Case {
        double value;
        const char *unposted; // as the record holds it
        const char *posted;   // as read back from the file
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {0, "0", "0"},
        {-0.0, "0", "0"},
        {3, "3", "3"},
        {-7, "-7", "-7"},
        {1000, "1000", "1000"},
        {123456789012345, "123456789012345", "123456789012345"},
        {-999999999999999, "-999999999999999", "-999999999999999"},
        {1e15, "1e+15", "1e+15"},
        {-1e15, "-1e+15", "-1e+15"},
        {9007199254740993.0, "9.00719925474099e+15", "9.00719925474099e+15"},
        {1e20, "1e+20", "1e+20"},
        {2.5, "2.5", "2.5"},
        {-0.1, "-0.1", "-0.1"},
        {1.0 / 3, "0.333333333333333", "0.333333333333333"},
        {1e-5, "1e-05", "1e-05"},
        {123456789012345.5, "123456789012346", "123456789012346"},
        {inf, "inf", "inf"},
        {nan, "nan", ""}, // the file cannot hold it: empty
    };
    const QString path = make(def);
    Table t;
    t.setTableName(path);
    t.open();
    QStringList posted;
    for (const Case &c : cases) {
        t.append();
        t.setFloat("Value", c.value);
        EXPECT_EQ(t.asString("Value"), c.unposted) << c.value;
        t.post();
        posted << c.posted;
    }
    Table read;
    read.setTableName(path);
    read.open();
    EXPECT_EQ(column(read, "Value"), posted);
}

// Every kind of value a file can hold in a field of each type, written past
// the table store: readAll shows each as the cursor does.
TEST_F(TableReadTest, AllAtOnceShowsEveryValueAsTheCursorDoes)
{
    const TableDef def{"kinds.db",
                       {{"S", FieldType::String, 10, ""}, {"M", FieldType::Memo, 0, ""},
                        {"F", FieldType::Float, 0, ""}, {"I", FieldType::Integer, 0, ""},
                        {"D", FieldType::Date, 0, ""}},
                       {}};
    const QString path = make(def);
    // Column by column: text, empty text, NULL, a blob; numbers, numbers
    // given as text, text that is no number, fractions in a whole-number field.
    sql(path, "INSERT INTO data(_position, S, M, F, I, D) VALUES"
              "(1, 'abc', 'Grüße ☺', 2.5, 7, '2014-03-15'),"
              "(2, '', NULL, 'abc', 2.5, 5),"
              "(3, NULL, x'414243', -0.0, 'xyz', NULL),"
              "(4, x'4869', '12', 1e15, -2147483648, ''),"
              "(5, '7', 3.25, '12', 2.75, x'3230'),"
              "(6, 'x', '', 3, '', 'y'),"
              "(7, 'y', 'z', x'35', 4e20, 'z');");
    struct Case {
        const char *field;
        QStringList expected;
    };
    const Case cases[] = {
        {"S", {"abc", "", "", "Hi", "7", "x", "y"}},
        {"M", {"Grüße ☺", "", "ABC", "12", "3.25", "", "z"}},
        {"F", {"2.5", "0", "0", "1e+15", "12", "3", "5"}},
        {"I", {"7", "3", "0", "-2147483648", "3", "0", "-9223372036854775808"}},
        {"D", {"2014-03-15", "5", "", "", "20", "y", "z"}},
    };
    Table t;
    t.setTableName(path);
    t.open();
    for (const Case &c : cases)
        EXPECT_EQ(column(t, c.field), c.expected) << c.field;
}

// readEveryRecord shows each value as the cursor does, also where a number
// repeats the one before it, in the same or another storage type, or a null,
// a text or a blob comes between equal numbers.
TEST_F(TableReadTest, EveryRecordShowsEachValueAsTheCursorDoes)
{
    const TableDef def{"runs.db",
                       {{"F", FieldType::Float, 0, ""}, {"I", FieldType::Integer, 0, ""},
                        {"S", FieldType::String, 10, ""}},
                       {}};
    const QString path = make(def);
    sql(path, "INSERT INTO data(_position, F, I, S) VALUES"
              "(1, 3.0, 7, 'a'), (2, 3.0, 7, 'a'), (3, 3.5, 7.0, 'b'), (4, NULL, 2.5, 'b'),"
              "(5, 3.0, 2.5, NULL), (6, 'abc', NULL, 'c'), (7, 0.0, 7, 'c'), (8, -0.0, '7', ''),"
              "(9, x'35', x'37', 'd'), (10, 1e15, 8, 'd'), (11, 1e15, 8, 'd'),"
              // the whole number that has the bits of the double 2.5, then 2.5
              "(12, 1, 4612811918334230528, 'e'), (13, 1, 2.5, 'e');");
    Table t;
    t.setTableName(path);
    t.open();
    QList<QStringList> every;
    t.readEveryRecord({"F", "I", "S"}, [&every](const QStringList &texts) { every << texts; });
    QList<QStringList> moved;
    for (t.first(); !t.eof(); t.next())
        moved << QStringList{t.asString("F"), t.asString("I"), t.asString("S")};
    EXPECT_EQ(every, moved);
    QStringList floats;
    for (const QStringList &texts : every)
        floats << texts.at(0);
    EXPECT_EQ(floats, QStringList({"3", "3", "3.5", "", "3", "0", "0", "0", "5", "1e+15", "1e+15", "1", "1"}));
    EXPECT_EQ(every.last().at(1), "3");
}

// Records with equal keys come in entry order, however the file was written:
// a unique index leaves ties where a key field is empty, and an index that the
// file only declares unique proves nothing.
TEST_F(TableReadTest, EqualKeysComeInEntryOrder)
{
    const TableDef def{"pairs.db",
                       {{"A", FieldType::Float, 0, ""}, {"B", FieldType::String, 10, ""},
                        {"Name", FieldType::String, 10, ""}},
                       {{"Primary", {"A", "B"}, true, true, false}}};
    struct Case {
        const char *what;
        const char *rows; // written past the table store, entry positions out of rowid order
        QStringList expected;
    };
    const Case cases[] = {
        {"unique, no empty key field",
         "INSERT INTO data(_position, A, B, Name) VALUES (3, 2, 'x', 'c'), (1, 1, 'y', 'b'), (2, 1, 'x', 'a');",
         {"a", "b", "c"}},
        {"unique, ties where B is empty",
         "INSERT INTO data(_position, A, B, Name) VALUES (4, 1, NULL, 'fourth'), (2, 1, NULL, 'second'),"
         "(3, 0, 'z', 'first'), (5, 1, NULL, 'fifth'), (1, 1, 'q', 'last');",
         {"first", "second", "fourth", "fifth", "last"}},
        {"declared unique, but the index is not",
         "DROP INDEX \"ix Primary\"; CREATE INDEX \"ix Primary\" ON data(A, B);"
         "INSERT INTO data(_position, A, B, Name) VALUES (3, 1, 'x', 'third'), (1, 1, 'x', 'first'),"
         "(2, 1, 'x', 'second');",
         {"first", "second", "third"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = make(def);
        sql(path, c.rows);
        Table t;
        t.setTableName(path);
        t.open();
        EXPECT_EQ(column(t, "Name"), c.expected);
        t.close();
        QFile::remove(path);
    }
}

// readAll shows the file as it is now, in the cursor's order, whether this
// cursor or another one changed it since the cursor last moved.
TEST_P(TableReadStoresTest, ReadAllShowsTheFileAsItIsNow)
{
    const TableDef def{"names.db",
                       {{"Name", FieldType::String, 20, ""}, {"Rank", FieldType::Integer, 0, ""}},
                       {{"Rank", {"Rank"}, false, false, false}}};
    const QString path = make(def);
    Table mine, other;
    mine.setIndexName("Rank");
    mine.setTableName(path);
    other.setTableName(path);
    mine.open();
    other.open();
    auto add = [](Table &t, const char *name, int rank) {
        t.append();
        t.setString("Name", name);
        t.setInteger("Rank", rank);
        t.post();
    };
    auto names = [&mine] {
        QStringList out;
        for (const QStringList &row : mine.readAll({"Name"}))
            out << row.at(0);
        return out;
    };
    add(mine, "b", 2);
    add(mine, "a", 1);
    add(mine, "a2", 1);
    EXPECT_EQ(names(), QStringList({"a", "a2", "b"}));
    add(other, "c", 0);
    EXPECT_EQ(names(), QStringList({"c", "a", "a2", "b"})) << "another cursor's new record";
    ASSERT_TRUE(other.locate({"Name"}, {"a"}));
    other.edit();
    other.setInteger("Rank", 3);
    other.post();
    EXPECT_EQ(names(), QStringList({"c", "a2", "b", "a"})) << "another cursor's change of the order";
    ASSERT_TRUE(other.locate({"Name"}, {"c"}));
    other.remove();
    EXPECT_EQ(names(), QStringList({"a2", "b", "a"})) << "another cursor's delete";
    ASSERT_TRUE(mine.locate({"Name"}, {"b"}));
    mine.edit();
    mine.setInteger("Rank", 0);
    mine.post();
    EXPECT_EQ(names(), QStringList({"b", "a2", "a"})) << "this cursor's change of the order";
    mine.edit();
    mine.setString("Name", "B");
    EXPECT_EQ(names(), QStringList({"b", "a2", "a"})) << "an unposted change is not in the file";
    mine.cancel();
}

// readEveryRecord reads the whole file, a record put between others too;
// the view's filter and order change nothing, and the cursor stays where it
// was.
TEST_P(TableReadStoresTest, EveryRecordIsReadWhateverTheView)
{
    const TableDef def{"names.db",
                       {{"Name", FieldType::String, 20, ""}, {"Rank", FieldType::Integer, 0, ""}},
                       {{"Rank", {"Rank"}, false, false, false}}};
    const QString path = make(def);
    Table t;
    t.setTableName(path);
    t.open();
    for (const auto &[name, rank] : {std::pair{"c", 3}, {"a", 1}, {"b", 2}}) {
        t.append();
        t.setString("Name", name);
        t.setInteger("Rank", rank);
        t.post();
    }
    ASSERT_TRUE(t.locate({"Name"}, {"a"}));
    t.insert(); // before "a" in entry order, with the highest identity
    t.setString("Name", "x");
    t.setInteger("Rank", 9);
    t.post();
    t.close();
    t.setIndexName("Rank");
    t.setFilter("Rank = '2'");
    t.setFiltered(true);
    t.open();
    ASSERT_EQ(column(t, "Name"), QStringList({"b"}));
    QList<QStringList> every;
    t.readEveryRecord({"Name", "Rank"}, [&every](const QStringList &texts) { every << texts; });
    std::sort(every.begin(), every.end());
    EXPECT_EQ(every, (QList<QStringList>{{"a", "1"}, {"b", "2"}, {"c", "3"}, {"x", "9"}}));
    EXPECT_EQ(t.asString("Name"), "b") << "the cursor did not move";
}

} // namespace
