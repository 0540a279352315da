/*
 * Tests the Table cursor: how records are stored, numbered, ordered, linked to a master, filtered,
 * found and shared between cursors, and how files that are not tables are refused. TableTestBase
 * makes a table from a definition in the test folder, opens cursors on it and reads columns back.
 * TableTest runs its cases once per store, and TableOnDiskTest covers what only table files do.
 * Many cases leave a record pending and then move, close or open a second cursor to show whether
 * it was written.
 */
#include "data/aliases.h"
#include "data/table.h"
#include "data/tablefile.h"
#include "data/tables.h"
#include "support/testsupport.h"
#include "support/teststores.h"
#include "base/error.h"

#include <QFile>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace vordana;
using namespace vordana::data;

namespace {

// The tests of the table interface, run on both stores: the installation's
// folder is the test's own, its tables in files there or on the test's
// server.
class TableTestBase : public ::testing::Test {
protected:
    // Points the installation at dir for the chosen store. TableTest does this in SetUp before
    // each case.
    void useStore(test::Store store) { test::useStore(store, dir.path()); }
    // Creates the table under the definition's file name, or under name when one is given, and
    // returns its path. The creating cursor is dropped on return.
    QString make(const TableDef &def, const QString &name = QString())
    {
        QString path = dir.file(name.isEmpty() ? def.fileName : name);
        Table t;
        t.setTableName(path);
        t.createTable(def);
        return path;
    }
    void open(Table &t, const QString &path)
    {
        t.setTableName(path);
        t.open();
    }
    // Adds courses by name; returns their numbers.
    QList<int> addCourses(const QString &path, const QStringList &names)
    {
        Table t;
        open(t, path);
        QList<int> numbers;
        for (const QString &n : names) {
            t.append();
            t.setString("Course_Name", n);
            t.post();
            // Course_Number is read after post, because the table assigns it then.
            numbers << t.asInteger("Course_Number");
        }
        return numbers;
    }
    // Leaves the cursor at eof.
    QStringList column(Table &t, const QString &field)
    {
        QStringList out;
        for (t.first(); !t.eof(); t.next())
            out << t.asString(field);
        return out;
    }
    test::TempDir dir;
};

class TableTest : public TableTestBase, public ::testing::WithParamInterface<test::Store> {
protected:
    void SetUp() override { useStore(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Stores, TableTest, test::bothStores(), test::storeName);

// What only table files have: their own checks on opening, names in any
// letter case on disk.
class TableOnDiskTest : public TableTestBase {};

TEST_P(TableTest, CreatedFileKeepsFieldsAndIndexesAndReplacesAnOldFile)
{
    const QString path = make(tables::students());
    Table t;
    open(t, path);
    t.append();
    t.setString("Login_Name", "amy");
    t.post();
    t.close();

    make(tables::students()); // replaces: the record is gone
    open(t, path);
    EXPECT_EQ(t.recordCount(), 0);
    const TableDef &def = t.definition();
    ASSERT_EQ(def.fields.size(), tables::students().fields.size());
    for (int i = 0; i < def.fields.size(); ++i) {
        EXPECT_EQ(def.fields[i].name, tables::students().fields[i].name);
        EXPECT_EQ(def.fields[i].type, tables::students().fields[i].type);
        EXPECT_EQ(def.fields[i].size, tables::students().fields[i].size);
    }
    // The nocase flag of the case-insensitive login index survives the round trip through storage.
    ASSERT_NE(def.index("Login_Name_Insensitive"), nullptr);
    EXPECT_TRUE(def.index("Login_Name_Insensitive")->nocase);
}

TEST_P(TableTest, ValuesAreStoredByTheirFieldTypes)
{
    Table t;
    open(t, make(tables::courses()));
    t.append();
    t.setString("Course_Name", QString(40, 'x'));   // string 30: cut
    t.setString("Course_Comment", QString(500, 'm')); // memo: kept whole
    t.setString("Course_Path", "");                   // empty = null
    t.setDate("Date", QDate(2026, 12, 12));
    t.post();
    t.close();
    // Reopening reads the values back from storage rather than from the edit buffer.
    open(t, t.tableName());
    EXPECT_EQ(t.asString("Course_Name"), QString(30, 'x'));
    EXPECT_EQ(t.asString("Course_Comment").size(), 500);
    EXPECT_TRUE(t.isNull("Course_Path"));
    EXPECT_EQ(t.asString("Course_Path"), "");
    EXPECT_EQ(t.asDate("Date"), QDate(2026, 12, 12));

    Table l;
    open(l, make(tables::lessons()));
    l.append();
    l.setFloat("Course_Number", 3);
    // An integer field keeps all the bits of 0x00FF8000.
    l.setInteger("FontColor", 0x00FF8000);
    l.setString("BackGround_Number", "2.5");
    l.post();
    EXPECT_EQ(l.asFloat("Course_Number"), 3.0);
    // A whole float reads as text without a fraction: 3, not 3.0.
    EXPECT_EQ(l.asString("Course_Number"), "3");
    EXPECT_EQ(l.asInteger("FontColor"), 0x00FF8000);
    EXPECT_EQ(l.asString("BackGround_Number"), "2.5");
    l.edit();
    // Text that isn't a number is refused on a float field, and the table's own number field can't
    // be set at all.
    EXPECT_THROW(l.setString("Course_Number", "three"), Error);
    EXPECT_THROW(l.setString("Lesson_Number", "9"), Error); // numbered by the table
    l.cancel();
}

TEST_P(TableTest, AutoIncrementIsNeverReusedEvenAcrossReopening)
{
    const QString path = make(tables::backgrounds());
    Table t;
    open(t, path);
    for (int i = 0; i < 3; ++i) {
        t.append();
        EXPECT_TRUE(t.isNull("BackGround_Number")); // assigned at the first post
        t.post();
        EXPECT_EQ(t.asInteger("BackGround_Number"), i + 1);
    }
    t.last();
    t.remove(); // 3 is gone
    t.close();
    open(t, path);
    t.append();
    t.post();
    // After 3 is removed and the table reopened, the next number is 4, not 3, so removed numbers
    // are not handed out again.
    EXPECT_EQ(t.asInteger("BackGround_Number"), 4);
}

TEST_P(TableTest, NavigationFollowsBofAndEof)
{
    Table t;
    open(t, make(tables::grades()));
    // An empty table is at both bof and eof, with recNo 0.
    EXPECT_TRUE(t.bof() && t.eof());
    EXPECT_EQ(t.recNo(), 0);
    // The appends aren't posted one by one: each append posts the record before it.
    for (const char *g : {"K", "1", "2"}) {
        t.append();
        t.setString("Grade_Name", g);
    }
    t.first(); // posts the pending append
    EXPECT_EQ(t.recordCount(), 3);
    EXPECT_TRUE(t.bof());
    EXPECT_FALSE(t.eof());
    // prior on the first record stays there.
    t.prior();
    EXPECT_EQ(t.asString("Grade_Name"), "K");
    t.next();
    t.next();
    EXPECT_EQ(t.asString("Grade_Name"), "2");
    EXPECT_FALSE(t.eof());
    t.next();
    EXPECT_TRUE(t.eof());
    // A failed next leaves the cursor on record 3 with eof set.
    EXPECT_EQ(t.recNo(), 3);
    t.last();
    EXPECT_TRUE(t.eof()); // like the classic cursor: last leaves eof set
    // Record numbers count from 1, so record 2 is "1".
    t.setRecNo(2);
    EXPECT_EQ(t.asString("Grade_Name"), "1");
}

TEST_P(TableTest, IndexOrdersIncludingCaseInsensitive)
{
    const QString path = make(tables::students());
    Table w;
    open(w, path);
    for (const char *n : {"carl", "Bob", "alice", "Dave"}) {
        w.append();
        w.setString("Login_Name", n);
        w.post();
    }
    Table byName;
    // The index is chosen before open.
    byName.setIndexName("Login_Name_Insensitive");
    open(byName, path);
    EXPECT_EQ(column(byName, "Login_Name"), QStringList({"alice", "Bob", "carl", "Dave"}));
    Table byDefault; // primary index: Student_Number
    open(byDefault, path);
    // Student_Number rises in posting order, so the primary index gives entry order.
    EXPECT_EQ(column(byDefault, "Login_Name"), QStringList({"carl", "Bob", "alice", "Dave"}));

    const QString courses = make(tables::courses());
    addCourses(courses, {"Zebra", "Apple", "Mango"});
    Table c;
    c.setIndexName("Course_Name");
    open(c, courses);
    EXPECT_EQ(column(c, "Course_Name"), QStringList({"Apple", "Mango", "Zebra"}));
    // An unknown index name throws at once, even on an open cursor.
    EXPECT_THROW(c.setIndexName("No_Such_Index"), Error);
}

TEST_P(TableTest, InsertInEntryOrderGoesBeforeTheCurrentRecord)
{
    Table t;
    open(t, make(tables::words()));
    for (const char *w : {"cat", "sun"}) {
        t.append();
        t.setString("Word", w);
        t.post();
    }
    t.first();
    t.next(); // on "sun"
    // On an entry-order table, insert puts dog before sun at position 2, and that order survives
    // reopening.
    t.insert();
    t.setString("Word", "dog");
    t.post();
    EXPECT_EQ(t.asString("Word"), "dog");
    EXPECT_EQ(t.recNo(), 2);
    EXPECT_EQ(column(t, "Word"), QStringList({"cat", "dog", "sun"}));
    t.close();
    open(t, t.tableName());
    EXPECT_EQ(column(t, "Word"), QStringList({"cat", "dog", "sun"}));
}

TEST_P(TableTest, DetailFollowsItsMasterInLessonOrder)
{
    const QString cpath = make(tables::courses());
    const QList<int> n = addCourses(cpath, {"Beta", "Alpha"});
    const QString lpath = make(tables::lessons());
    {
        Table l;
        open(l, lpath);
        for (auto [course, title] : {std::pair{n[0], "B1"}, {n[1], "A1"}, {n[0], "B2"}, {n[1], "A2"}}) {
            l.append();
            l.setFloat("Course_Number", course);
            l.setString("Lesson_Title", title);
            l.post();
        }
    }
    Table master;
    // The master is ordered by name, so Alpha comes first although it was added second.
    master.setIndexName("Course_Name");
    DataSource source(&master);
    Table detail;
    // The detail is limited to, and ordered by, the master's current Course_Number.
    detail.setIndexFieldNames("Course_Number");
    detail.setMasterSource(&source, "Course_Number");
    // Both links are set before open, and the detail opens showing Alpha's lessons, A1 and A2.
    open(master, cpath);
    open(detail, lpath);
    EXPECT_EQ(column(detail, "Lesson_Title"), QStringList({"A1", "A2"}));
    master.next();
    EXPECT_EQ(master.asString("Course_Name"), "Beta");
    EXPECT_EQ(column(detail, "Lesson_Title"), QStringList({"B1", "B2"}));
    master.append(); // a new course has no lessons yet
    EXPECT_EQ(detail.recordCount(), 0);
    // Cancelling the new course returns the master to Beta and the detail to its two lessons.
    master.cancel();
    EXPECT_EQ(detail.recordCount(), 2);
}

TEST_P(TableTest, ANewDetailRecordIsLinkedToTheMastersCurrentRecord)
{
    const QString cpath = make(tables::courses());
    const QList<int> n = addCourses(cpath, {"Alpha", "Beta"});
    Table master;
    master.setIndexName("Course_Name");
    DataSource source(&master);
    Table detail;
    detail.setIndexFieldNames("Course_Number");
    detail.setMasterSource(&source, "Course_Number");
    open(master, cpath);
    open(detail, make(tables::lessons()));

    detail.append();
    EXPECT_EQ(detail.asInteger("Course_Number"), n[0]); // set before the post, for the window to show
    detail.setString("Lesson_Title", "A1");
    detail.post();
    master.next();
    detail.append();
    detail.setString("Lesson_Title", "B1");
    detail.post();
    detail.insert(); // before B1
    detail.setString("Lesson_Title", "B0");
    detail.post();
    EXPECT_EQ(column(detail, "Lesson_Title"), QStringList({"B1", "B0"})); // kept in view
    master.first();
    EXPECT_EQ(column(detail, "Lesson_Title"), QStringList({"A1"}));
    detail.append();
    detail.setFloat("Course_Number", n[1]); // set by the caller: the caller's value counts
    detail.setString("Lesson_Title", "B2");
    detail.post();

    // Without a posted master record there is nothing to link to.
    master.append();
    detail.append();
    EXPECT_TRUE(detail.isNull("Course_Number"));
    detail.cancel();
    master.cancel();

    // A cursor without a master reads all four lessons by Course_Number, showing the linked
    // numbers and the one B2's caller set.
    Table all;
    all.setIndexFieldNames("Course_Number");
    open(all, detail.filePath());
    EXPECT_EQ(all.readAll({"Course_Number", "Lesson_Title"}),
              (QList<QStringList>{{QString::number(n[0]), "A1"},
                                  {QString::number(n[1]), "B1"},
                                  {QString::number(n[1]), "B0"},
                                  {QString::number(n[1]), "B2"}}));
}

TEST_P(TableTest, FilterTextSelectsByNumbersAndTexts)
{
    const QString path = make(tables::testResults());
    Table t;
    open(t, path);
    // Lessons 12, 12, 13 and 12, for students 7, 8, 7 and 7; one description holds a quote.
    for (auto [lesson, student, desc] : {std::tuple{12, 7, "a"}, {12, 8, "b"}, {13, 7, "c'd"}, {12, 7, "e"}}) {
        t.append();
        t.setFloat("Lesson_Number", lesson);
        t.setFloat("Student_Number", student);
        t.setString("Description", desc);
        t.post();
    }
    struct Case {
        QString filter;
        QStringList rows;
    } cases[] = {
        {"Student_Number = '7'", {"a", "c'd", "e"}},
        {"Lesson_Number = '12' AND Student_Number = '7'", {"a", "e"}},
        {"lesson_number = '12'", {}}, // unknown field
        {"Description = 'c''d'", {"c'd"}},
        {"Student_Number = 'x'", {}},
    };
    for (const Case &c : cases) {
        if (c.filter.startsWith("lesson_number")) {
            EXPECT_THROW(t.setFilter(c.filter), Error); // names no field of the table
            continue;
        }
        t.setFilter(c.filter);
        t.setFiltered(true);
        EXPECT_EQ(column(t, "Description"), c.rows) << c.filter.toStdString();
    }
    // With the filter off, all four records are back.
    t.setFiltered(false);
    EXPECT_EQ(t.recordCount(), 4);
    // == is not accepted as an operator.
    EXPECT_THROW(t.setFilter("Lesson_Number == 12"), Error);
}

TEST_P(TableTest, ADetailFilteredByNoNumberShowsNoRecord)
{
    const QString cpath = make(tables::courses());
    const QList<int> n = addCourses(cpath, {"Alpha"});
    Table master;
    DataSource source(&master);
    Table detail;
    detail.setMasterSource(&source, "Course_Number");
    open(master, cpath);
    open(detail, make(tables::lessons()));
    detail.append();
    detail.setString("Lesson_Title", "A1");
    detail.post();
    ASSERT_EQ(detail.asInteger("Course_Number"), n[0]);

    // BackGround_Number = 'x' can match no record. Together with the master link, count, locate
    // and readAll all see nothing.
    detail.setFilter("BackGround_Number = 'x'");
    detail.setFiltered(true);
    EXPECT_EQ(detail.recordCount(), 0);
    EXPECT_FALSE(detail.locate({"Lesson_Title"}, {"A1"}));
    EXPECT_TRUE(detail.readAll({"Lesson_Title"}).isEmpty());
    detail.setFiltered(false);
    EXPECT_EQ(column(detail, "Lesson_Title"), QStringList({"A1"}));
}

TEST_P(TableTest, LocateIsExactAndCaseSensitiveAndStaysPutOnFailure)
{
    Table t;
    open(t, make(tables::results()));
    for (const char *w : {"their", "Their", "there"}) {
        t.append();
        t.setString("Word", w);
        t.setFloat("Lesson_Number", 4);
        t.post();
    }
    t.first();
    // Their is the second record, so recNo is 2.
    EXPECT_TRUE(t.locate({"Word"}, {"Their"}));
    EXPECT_EQ(t.recNo(), 2);
    // The match is exact and case-sensitive: neither THEIR nor the prefix the matches, and the
    // cursor stays on record 2.
    EXPECT_FALSE(t.locate({"Word"}, {"THEIR"}));
    EXPECT_FALSE(t.locate({"Word"}, {"the"}));
    EXPECT_EQ(t.recNo(), 2);
    // All given fields must match. The number is passed as a double.
    EXPECT_TRUE(t.locate({"Word", "Lesson_Number"}, {"there", 4.0}));
    EXPECT_EQ(t.recNo(), 3);
    EXPECT_FALSE(t.locate({"Word", "Lesson_Number"}, {"there", 5.0}));
}

TEST_P(TableTest, PictureMaskIsCheckedBeforePost)
{
    Table t;
    // Masks are set before open and checked at post. The passing value 3/7/2015 shows that
    // bracketed parts of #[#]/#[#]/##[##] may be left out.
    t.setPictureMask("SS_Number", "###-##-####");
    t.setPictureMask("Birth_Date", "#[#]/#[#]/##[##]");
    open(t, make(tables::students()));
    t.append();
    t.setString("Login_Name", "amy");
    t.setString("SS_Number", "123-45-678");
    try {
        t.post();
        FAIL() << "a bad social security number was posted";
    } catch (const Error &e) {
        // The field's label names it; the message is one line.
        EXPECT_EQ(e.text(), "SS Number '123-45-678' does not fit the pattern ###-##-####.");
    }
    // A refused post leaves the record in insert state with nothing written.
    EXPECT_EQ(t.state(), Table::State::Insert);
    EXPECT_EQ(t.recordCount(), 0);
    t.setString("SS_Number", "");
    t.setString("Birth_Date", "2015-03-07");
    try {
        t.post();
        FAIL() << "a bad date text was posted";
    } catch (const Error &e) {
        // A field without a label is named by its name.
        EXPECT_EQ(e.text(), "Birth_Date '2015-03-07' does not fit the pattern #[#]/#[#]/##[##].");
    }
    t.setString("SS_Number", "");      // optional: empty fits
    t.setString("Birth_Date", "3/7/2015");
    t.post();
    EXPECT_EQ(t.recordCount(), 1);
}

TEST_P(TableTest, MovingOffAnEditedRecordPostsItAndClosingDiscardsIt)
{
    const QString path = make(tables::grades());
    Table t;
    open(t, path);
    for (const char *g : {"K", "1"}) {
        t.append();
        t.setString("Grade_Name", g);
        t.post();
    }
    t.first();
    // The edit is pending until the move.
    t.edit();
    t.setString("Grade_Name", "Kindergarten");
    t.next(); // posts
    t.append();
    t.setString("Grade_Name", "never posted");
    t.close(); // discards the pending record
    open(t, path);
    EXPECT_EQ(column(t, "Grade_Name"), QStringList({"Kindergarten", "1"}));
}

TEST_P(TableTest, StepsBeforeAPostWriteIntoTheRecordOrRefuseIt)
{
    const QString path = make(tables::grades());
    Table t;
    open(t, path);
    int posts = 0;
    QObject owner;
    // The step is tied to owner's lifetime. It can change the record being posted, or throw to
    // refuse the post.
    t.beforePost(&owner, [&] {
        ++posts;
        if (t.asString("Grade_Name").isEmpty())
            throw Error("no name");
        t.setString("Grade_Name", t.asString("Grade_Name") + "!");
    });
    t.append();
    t.setString("Grade_Name", "K");
    t.post();
    t.post(); // nothing pending: no step
    t.edit();
    t.next(); // moving off posts
    // Two posts ran the step: the explicit one and the move off the unchanged edit. Each added a
    // mark, giving K!!.
    EXPECT_EQ(posts, 2);
    EXPECT_EQ(column(t, "Grade_Name"), QStringList({"K!!"}));

    t.append();
    // The appended record has an empty name, so the step throws and the record stays in insert.
    EXPECT_THROW(t.post(), Error);
    EXPECT_EQ(t.state(), Table::State::Insert);
    t.cancel();
    {
        QObject shortLived;
        // This step would throw if it ran. shortLived is destroyed at the closing brace.
        t.beforePost(&shortLived, [] { throw Error("gone"); });
    }
    t.edit();
    t.post(); // the step of a destroyed context no longer runs
    // owner's step adds the third mark.
    EXPECT_EQ(column(t, "Grade_Name"), QStringList({"K!!!"}));
}

TEST_P(TableTest, StepsAfterAPostSeeThePostedRecordBeforeAMoveGoesOn)
{
    const QString path = make(tables::grades());
    Table t;
    open(t, path);
    QStringList seen;
    QObject owner;
    // inserted tells a new record from an edited one, and t already holds the posted values when
    // the step runs.
    t.afterPost(&owner, [&](bool inserted) {
        seen << QStringLiteral("%1 %2").arg(inserted ? "new" : "edited", t.asString("Grade_Name"));
    });
    t.append();
    t.setString("Grade_Name", "K");
    t.append(); // posts K first
    t.setString("Grade_Name", "1");
    t.first(); // posts 1, then moves
    t.edit();
    t.setString("Grade_Name", "Kindergarten");
    t.post();
    EXPECT_EQ(seen, QStringList({"new K", "new 1", "edited Kindergarten"}));
}

TEST_P(TableTest, DataChangeComesOnOpenMoveFieldSetAndDetailRefresh)
{
    const QString cpath = make(tables::courses());
    addCourses(cpath, {"A", "B"});
    const QString lpath = make(tables::lessons());
    Table master;
    DataSource ms(&master);
    Table detail;
    DataSource ds(&detail);
    detail.setMasterSource(&ms, "Course_Number");
    QSignalSpy masterSpy(&ms, &DataSource::dataChanged);
    QSignalSpy detailSpy(&ds, &DataSource::dataChanged);

    open(master, cpath);
    // Opening emits once.
    EXPECT_EQ(masterSpy.count(), 1);
    open(detail, lpath);
    EXPECT_EQ(detailSpy.count(), 1);
    master.next();
    EXPECT_EQ(masterSpy.count(), 2);
    EXPECT_EQ(detailSpy.count(), 2); // detail refreshed
    master.next();                   // already on the last record: no move
    EXPECT_EQ(masterSpy.count(), 2);
    // edit alone emits nothing, while a field set emits with the field's name.
    master.edit();
    EXPECT_EQ(masterSpy.count(), 2);
    master.setString("Course_Author_Name", "Ms. Lee");
    EXPECT_EQ(masterSpy.count(), 3);
    EXPECT_EQ(masterSpy.last().at(0).toString(), "Course_Author_Name");
    EXPECT_EQ(detailSpy.count(), 2); // not the link field: no refresh
    master.post();
    // post emits nothing more.
    EXPECT_EQ(masterSpy.count(), 3);
}

TEST_P(TableTest, CursorsOverOneFileAreIndependentAndSeeEachOthersPosts)
{
    const QString path = make(tables::grades());
    Table a, b;
    open(a, path);
    open(b, path);
    for (const char *g : {"K", "1", "2"}) {
        a.append();
        a.setString("Grade_Name", g);
        a.post();
    }
    // b sees a's three posts without reopening.
    b.first();
    EXPECT_EQ(b.recordCount(), 3);
    b.last();
    a.first();
    EXPECT_EQ(a.asString("Grade_Name"), "K");
    EXPECT_EQ(b.asString("Grade_Name"), "2");
    a.edit();
    a.setString("Grade_Name", "Kindergarten");
    a.post();
    b.first();
    EXPECT_EQ(b.asString("Grade_Name"), "Kindergarten");
}

// A one-field table in entry order, filled with the given names.
TableDef namesTable()
{
    // The index list is empty, so records stay in entry order.
    return {"names.db", {{"Name", FieldType::String, 20, ""}}, {}};
}

TEST_P(TableTest, ACursorWritesTheRecordItReadWhateverAnotherCursorDidMeanwhile)
{
    struct Case {
        const char *what;
        std::function<void(Table &)> before; // cursor A, before B acts
        std::function<void(Table &)> other;  // cursor B
        std::function<void(Table &)> after;  // cursor A, after B acted
        QStringList expected;
        const char *refusal; // a part of the error A gets, or empty
    };
    // at only locates; editTo also starts an edit and sets the value without posting; insertBefore
    // inserts before the named record and posts.
    auto at = [](const char *name) {
        return [name](Table &t) { ASSERT_TRUE(t.locate({"Name"}, {name})); };
    };
    auto editTo = [](const char *name, const char *value) {
        return [name, value](Table &t) {
            ASSERT_TRUE(t.locate({"Name"}, {name}));
            t.edit();
            t.setString("Name", value);
        };
    };
    auto insertBefore = [](const char *name, const char *value) {
        return [name, value](Table &t) {
            ASSERT_TRUE(t.locate({"Name"}, {name}));
            t.insert();
            t.setString("Name", value);
            t.post();
        };
    };
    auto post = [](Table &t) { t.post(); };
    auto remove = [](Table &t) { t.remove(); };
    // In the first two cases B's insert shifts the positions, yet A's post or delete lands on the
    // record A read. In the last three, B changed or deleted A's record, and A is refused with the
    // given text.
    const Case cases[] = {
        {"an insert before the edited record", editTo("charlie", "CHARLIE"), insertBefore("bravo", "new"), post,
         {"alpha", "new", "bravo", "CHARLIE", "delta"}, ""},
        {"an insert at the front before a delete", at("delta"), insertBefore("alpha", "new"), remove,
         {"new", "alpha", "bravo", "charlie"}, ""},
        {"the edited record deleted and another appended",
         editTo("delta", "DELTA"),
         [](Table &t) {
             ASSERT_TRUE(t.locate({"Name"}, {"delta"}));
             t.remove();
             t.append();
             t.setString("Name", "echo");
             t.post();
         },
         post, {"alpha", "bravo", "charlie", "echo"}, "deleted by someone else"},
        {"the edited record changed by another", editTo("bravo", "mine"),
         [](Table &t) {
             ASSERT_TRUE(t.locate({"Name"}, {"bravo"}));
             t.edit();
             t.setString("Name", "theirs");
             t.post();
         },
         post, {"alpha", "theirs", "charlie", "delta"}, "changed by someone else"},
        {"a record deleted by another before its delete", at("charlie"),
         [](Table &t) {
             ASSERT_TRUE(t.locate({"Name"}, {"charlie"}));
             t.remove();
         },
         remove, {"alpha", "bravo", "delta"}, "deleted by someone else"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = make(namesTable());
        Table a, b;
        open(a, path);
        open(b, path);
        for (const char *name : {"alpha", "bravo", "charlie", "delta"}) {
            a.append();
            a.setString("Name", name);
            a.post();
        }
        c.before(a);
        c.other(b);
        // A refused write leaves A pending, so it is cancelled before the file is checked.
        if (*c.refusal) {
            try {
                c.after(a);
                ADD_FAILURE() << "A's write was not refused";
            } catch (const Error &e) {
                EXPECT_TRUE(e.text().contains(c.refusal)) << e.text().toStdString();
            }
            a.cancel();
        } else {
            c.after(a);
        }
        // A fresh cursor shows the file as stored, and A's own listing must match it.
        Table check;
        open(check, path);
        EXPECT_EQ(column(check, "Name"), c.expected);
        EXPECT_EQ(column(a, "Name"), c.expected) << "cursor A sees the file as it is";
    }
}

TEST_P(TableTest, TextIsCutToItsWidthOnWholeCharacters)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    Table t;
    open(t, make(namesTable()));
    t.append();
    // Name is 20 wide. 19 a plus the two-unit character would be 21 units, so the whole character
    // is dropped, leaving 19 a.
    t.setString("Name", QString(19, 'a') + emoji);
    EXPECT_EQ(t.asString("Name"), QString(19, 'a'));
    t.post();
    t.edit();
    // 18 a plus the character is exactly 20 units, so only the trailing b is cut.
    t.setString("Name", QString(18, 'a') + emoji + "b");
    EXPECT_EQ(t.asString("Name"), QString(18, 'a') + emoji);
}

TEST_P(TableTest, UniqueKeyViolationIsRefused)
{
    Table t;
    open(t, make(tables::expLessons()));
    // Both records have Course_Number 1, Lesson_Number 5 and the same title, and the second post
    // is refused.
    for (int i = 0; i < 2; ++i) {
        t.append();
        t.setFloat("Course_Number", 1);
        t.setInteger("Lesson_Number", 5);
        t.setString("Lesson_Title", "Same");
        if (i == 0)
            t.post();
        else
            EXPECT_THROW(t.post(), Error);
    }
    // Cancel drops the refused record, leaving one.
    t.cancel();
    EXPECT_EQ(t.recordCount(), 1);
}

TEST_F(TableOnDiskTest, FilesThatAreNotOurTablesGiveAClearErrorNamingTheFile)
{
    auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile f(dir.file(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    };
    // Writes through the SQLite library outside Table, making files that are databases but not
    // tables of this program.
    auto plainSqlite = [&](const QString &name, const char *sql) {
        sqlite3 *db = nullptr;
        sqlite3_open(dir.file(name).toUtf8().constData(), &db);
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return dir.file(name);
    };
    // A valid table is given a trigger afterwards, so it differs from what createTable writes.
    const QString withTrigger = make(tables::grades(), "trigger.db");
    plainSqlite("trigger.db", "CREATE TRIGGER t AFTER INSERT ON data BEGIN DELETE FROM data; END;");

    // A missing file, plain text, an empty file, a database without the field and index lists, one
    // whose field list names y while the data has x, and the table with the trigger.
    const QString files[] = {
        dir.file("missing.db"),
        write("text.db", "this is not a table"),
        write("empty.db", ""),
        plainSqlite("other.db", "CREATE TABLE data(x)"),
        plainSqlite("badfields.db", "CREATE TABLE data(x); CREATE TABLE fields(position, name, type, size, label);"
                                    "CREATE TABLE indexes(name, fields, is_primary, is_unique, nocase);"
                                    "INSERT INTO fields VALUES(1,'y','string',5,'');"),
        withTrigger,
    };
    for (const QString &file : files) {
        Table t;
        // Each file is opened with Trust::Outside and must fail with its path in the message,
        // leaving the cursor closed.
        t.setTrust(Trust::Outside);
        t.setTableName(file);
        try {
            t.open();
            FAIL() << "opened " << file.toStdString();
        } catch (const Error &e) {
            EXPECT_TRUE(e.text().contains(file)) << e.text().toStdString();
            EXPECT_FALSE(t.isOpen());
        }
    }
}

TEST_F(TableOnDiskTest, TablesNamedThroughTheAliasAreFoundInAnyLetterCase)
{
    make(tables::lessons());
    // The alias maps a name to the test folder, and tables are then named relative to it.
    Aliases::instance().add("lexhall", dir.path() + "/", "PARADOX");
    Table t;
    t.setDatabaseName("lexhall");
    // The name differs in case from LESSONS.DB, which make wrote. filePath gives the spelling on
    // disk.
    t.setTableName("Lessons.DB");
    t.open();
    EXPECT_TRUE(t.isOpen());
    EXPECT_EQ(t.filePath(), dir.file("LESSONS.DB"));
    Table u;
    // An unknown alias makes open throw.
    u.setDatabaseName("nosuchalias");
    u.setTableName("Lessons.DB");
    EXPECT_THROW(u.open(), Error);
}

} // namespace
