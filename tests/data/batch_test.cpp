/*
 * Checks Batch, which gathers a Table cursor's appends, edits and removes so they reach the store
 * together at commit, or not at all. Each check runs once for each store. SetUp makes a names
 * table holding Ann, Bob and Cid, numbered 1 to 3, and records in before what another connection
 * reads at that point. content() reads the store directly and names() reads through a cursor, so
 * comparing the two shows what only the cursor sees. Other cursors over the same table are refused
 * writes until the batch ends.
 */
#include "data/batch.h"
#include "data/table.h"
#include "data/tablefile.h"
#include "data/tables.h"
#include "support/qstringprinter.h"
#include "support/testsupport.h"
#include "support/teststores.h"
#include "data/connection.h"
#include "data/tablelocation.h"
#include "base/error.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <memory>

using namespace vordana;
using namespace vordana::data;

namespace {

// Names with a number the table hands out, and a unique index on the name.
TableDef numberedNames()
{
    return {"names.db",
            {{"Number", FieldType::AutoInc, 0, ""}, {"Name", FieldType::String, 20, ""}},
            {{"Name", {"Name"}, false, true, false}}};
}

// Everything the file holds, as another connection reads it: every row
// with its hidden columns, and the numbers handed out.
QStringList fileContent(const QString &path);

// The same read from the server's table.
QStringList serverContent(const QString &path)
{
    // locateTable with an empty first argument splits the path into a server and a key. The
    // relation's real name is looked up in vordana_tables rather than built from the path.
    const TableLocation at = locateTable(QString(), path);
    Connection db;
    db.openServer(at.server, at.key);
    QStringList rows;
    const QString relation = db.scalar("SELECT relation FROM vordana_tables WHERE name = ?", {at.key}).toString();
    // Each row becomes one string of key, position, number and name, with '-' for a null, for
    // example "3 3 3 Cid". Sorting by _key gives the same format and order as fileContent, so one
    // expected list serves both stores.
    Statement st(db, QStringLiteral("SELECT _key || ' ' || _position || ' ' || coalesce(\"Number\"::text, '-') || ' ' "
                                    "|| coalesce(\"Name\", '-') FROM %1 ORDER BY _key")
                         .arg(quoteIdentifier(relation)));
    while (st.step())
        rows << st.column(0).toString();
    // The last entry is the counter of numbers handed out, written in the same "handed out N" form
    // that fileContent produces from the file's user_version.
    rows << "handed out " + db.scalar("SELECT handed_out FROM vordana_tables WHERE name = ?", {at.key}).toString();
    return rows;
}

// A separate read-only SQLite connection sees only what has been committed to the file, never a
// cursor's uncommitted batch.
QStringList fileContent(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    QStringList rows;
    for (const char *sql : {"SELECT _key || ' ' || _position || ' ' || coalesce(Number, '-') || ' ' || "
                            "coalesce(Name, '-') FROM data ORDER BY _key",
                            "SELECT 'handed out ' || user_version FROM pragma_user_version"}) {
        sqlite3_stmt *st = nullptr;
        // A failed prepare is kept as a row instead of stopping, so an unreadable file shows up in
        // the comparison output.
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
            rows << QStringLiteral("cannot read: %1").arg(QString::fromUtf8(sqlite3_errmsg(db)));
            continue;
        }
        while (sqlite3_step(st) == SQLITE_ROW)
            rows << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return rows;
}

class BatchTest : public ::testing::TestWithParam<test::Store> {
protected:
    void SetUp() override
    {
        // The store is chosen before the table is made, so the making cursor and every later open
        // use it.
        test::useStore(GetParam(), dir.path());
        path = dir.file("names.db");
        {
            // The making cursor lives in its own block, so it is gone before t opens the table.
            Table maker;
            maker.setTableName(path);
            maker.createTable(numberedNames());
        }
        open(t);
        // The three posts give Ann, Bob and Cid the numbers 1, 2 and 3 and leave the counter at 3.
        for (const char *name : {"Ann", "Bob", "Cid"})
            add(t, name);
        before = content();
    }
    void open(Table &table)
    {
        table.setTableName(path);
        table.open();
    }
    static void add(Table &table, const QString &name)
    {
        table.append();
        table.setString("Name", name);
        table.post();
    }
    QStringList content() const
    {
        return GetParam() == test::Store::Postgres ? serverContent(path) : fileContent(path);
    }
    // names() reads through the given cursor, so it includes that cursor's uncommitted batch
    // writes, unlike content().
    static QStringList names(Table &table)
    {
        QStringList out;
        for (const QStringList &row : table.readAll({"Name"}))
            out << row.at(0);
        return out;
    }
    test::TempDir dir;
    QString path;
    Table t;
    QStringList before;
};

// Instantiates each check once per store, with storeName naming the instances.
INSTANTIATE_TEST_SUITE_P(Stores, BatchTest, test::bothStores(), test::storeName);

TEST_P(BatchTest, WritesReachTheFileTogetherAtCommit)
{
    {
        Batch batch(t);
        add(t, "Dee");
        add(t, "Eve");
        ASSERT_TRUE(t.locate({"Name"}, {"Ann"}));
        t.edit();
        t.setString("Name", "Anna");
        t.post();
        ASSERT_TRUE(t.locate({"Name"}, {"Bob"}));
        t.remove();
        // The cursor sees its own writes; the file does not hold them yet.
        EXPECT_EQ(names(t), QStringList({"Anna", "Cid", "Dee", "Eve"}));
        EXPECT_EQ(content(), before);
        batch.commit();
    }
    // Removing Bob leaves a gap rather than renumbering. Anna keeps 1 and Cid keeps 3, Dee and Eve
    // take 4 and 5, and the counter reads 5.
    EXPECT_EQ(content(), QStringList({"1 1 1 Anna", "3 3 3 Cid", "4 4 4 Dee", "5 5 5 Eve", "handed out 5"}));
    EXPECT_EQ(names(t), QStringList({"Anna", "Cid", "Dee", "Eve"}));
    add(t, "Fay"); // an ordinary post after the batch is durable on its own
    // Entry 4 is the fifth entry, after Anna, Cid, Dee and Eve: Fay, who takes number 6.
    EXPECT_EQ(content().at(4), "6 6 6 Fay");
}

TEST_P(BatchTest, ABatchEndedWithoutCommitLeavesTheFileAndTheCursorAsBefore)
{
    struct Case {
        const char *what;
        std::function<void(Table &)> stop; // after a few writes, inside the batch
    };
    // The second case leaves the cursor in the middle of an append while the exception unwinds the
    // Batch.
    const Case cases[] = {
        {"an exception", [](Table &) { throw Error(QStringLiteral("stopped")); }},
        {"an exception while a record is being added",
         [](Table &table) {
             table.append();
             table.setString("Name", "Half");
             throw Error(QStringLiteral("stopped"));
         }},
        {"a return without commit", [](Table &) {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        try {
            // The Batch is destroyed without commit, either at the end of the try block or during
            // unwinding.
            Batch batch(t);
            add(t, "Dee");
            ASSERT_TRUE(t.locate({"Name"}, {"Cid"}));
            t.edit();
            t.setString("Name", "Cyd");
            t.post();
            ASSERT_TRUE(t.locate({"Name"}, {"Ann"}));
            t.remove();
            c.stop(t);
        } catch (const Error &) {
        }
        EXPECT_EQ(content(), before);
        // Even a half-added record is dropped and the cursor returns to browsing.
        EXPECT_EQ(t.state(), Table::State::Browse);
        EXPECT_EQ(names(t), QStringList({"Ann", "Bob", "Cid"}));
        EXPECT_EQ(t.recordCount(), 3);
        t.last();
        EXPECT_EQ(t.asString("Name"), "Cid");
    }
    // The numbers taken back are handed out again.
    add(t, "Dee");
    // Each case took number 4 for Dee and gave it back, so the counter was rolled back too and Dee
    // gets 4 again.
    EXPECT_EQ(t.asInteger("Number"), 4);
}

TEST_P(BatchTest, ARefusedPostInsideTakesBackOnlyItself)
{
    // An edit begun before the batch, of a record another cursor changes.
    ASSERT_TRUE(t.locate({"Name"}, {"Cid"}));
    t.edit();
    t.setString("Name", "Cy");
    Table other;
    open(other);
    ASSERT_TRUE(other.locate({"Name"}, {"Cid"}));
    other.edit();
    other.setString("Name", "Cyd");
    other.post();
    {
        Batch batch(t);
        try {
            // Posting over a record another cursor has changed is refused, even inside a batch.
            t.post();
            ADD_FAILURE() << "a record changed by another cursor was written over";
        } catch (const Error &e) {
            EXPECT_TRUE(e.text().contains("changed by someone else")) << e.text().toStdString();
        }
        // Cancelling drops t's stale edit so the next add starts from browsing.
        t.cancel();
        add(t, "Dee");
        t.append();
        t.setString("Name", "Bob");
        EXPECT_THROW(t.post(), Error); // a key violation
        t.cancel();
        add(t, "Eve");
        // Two posts failed inside the batch, yet the commit still keeps Dee and Eve.
        batch.commit();
    }
    // Cyd comes from other. The refused Bob took no number, so Dee and Eve are 4 and 5 and the
    // counter stays at 5.
    EXPECT_EQ(names(t), QStringList({"Ann", "Bob", "Cyd", "Dee", "Eve"}));
    EXPECT_EQ(content(), QStringList({"1 1 1 Ann", "2 2 2 Bob", "3 3 3 Cyd", "4 4 4 Dee", "5 5 5 Eve",
                                              "handed out 5"}));
}

TEST_P(BatchTest, ABatchInsideAnotherDecidesOnlyForItsOwnWrites)
{
    struct Case {
        const char *what;
        bool innerKept;
        bool outerKept;
        QStringList expected;
    };
    // In the "outer taken back" case Eve is lost even though the inner batch committed, because
    // the outer batch decides for everything inside it.
    const Case cases[] = {
        {"both kept", true, true, {"Ann", "Bob", "Cid", "Dee", "Eve"}},
        {"inner taken back", false, true, {"Ann", "Bob", "Cid", "Dee"}},
        {"outer taken back", true, false, {"Ann", "Bob", "Cid"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own starting snapshot, because earlier cases leave gaps in the keys
        // and a higher counter.
        const QStringList atStart = content();
        {
            Batch outer(t);
            add(t, "Dee");
            {
                Batch inner(t);
                add(t, "Eve");
                if (c.innerKept)
                    inner.commit();
            }
            EXPECT_EQ(content(), atStart) << "nothing reaches the file before the outer batch ends";
            if (c.outerKept)
                outer.commit();
        }
        EXPECT_EQ(names(t), c.expected);
        // A fresh cursor confirms the result as seen from outside t.
        Table reader;
        open(reader);
        EXPECT_EQ(names(reader), c.expected);
        // Back to the three names for the next case.
        Batch reset(t);
        for (const QString &name : QStringList{"Dee", "Eve"})
            if (t.locate({"Name"}, {name}))
                t.remove();
        reset.commit();
    }
}

TEST_P(BatchTest, OtherCursorsOverTheFileReadTheOldFileAndAreRefusedWrites)
{
    Table other;
    open(other);
    // t's open batch holds the table, even though other opened before it.
    Batch batch(t);
    add(t, "Dee");

    // other still reads only the three committed names.
    EXPECT_EQ(names(other), QStringList({"Ann", "Bob", "Cid"}));
    // The lambda returns an empty string if the write went through, or the error's text if it was
    // refused.
    const auto refused = [](const std::function<void()> &write) {
        try {
            write();
            return QString();
        } catch (const Error &e) {
            return e.text();
        }
    };
    const QString why = refused([&] { add(other, "Zed"); });
    EXPECT_TRUE(why.contains("being changed by another part of the program")) << why.toStdString();
    // The refused add leaves other in the middle of an append, so it is cancelled before the next
    // attempts.
    other.cancel();
    // Opening a second batch on other is refused while t's batch is open.
    EXPECT_FALSE(refused([&] { Batch second(other); }).isEmpty());
    other.first();
    EXPECT_FALSE(refused([&] { other.remove(); }).isEmpty());
    EXPECT_EQ(other.recordCount(), 3);

    batch.commit();
    other.first(); // sees the batch at its next move
    EXPECT_EQ(other.recordCount(), 4);
    add(other, "Zed");
    // Zed, added through other after the commit, comes after Dee.
    EXPECT_EQ(names(t), QStringList({"Ann", "Bob", "Cid", "Dee", "Zed"}));
}

TEST_P(BatchTest, ClosingTheTableTakesTheBatchBack)
{
    Batch batch(t);
    add(t, "Dee");
    // Closing t while its batch is open takes back the batch's writes.
    t.close();
    EXPECT_EQ(content(), before);
    // Committing after the close throws instead of writing anything.
    EXPECT_THROW(batch.commit(), Error);
    open(t);
    EXPECT_EQ(names(t), QStringList({"Ann", "Bob", "Cid"}));
    Table other; // the file is free for every cursor again
    open(other);
    add(other, "Eve");
    EXPECT_EQ(other.recordCount(), 4);
}

TEST_P(BatchTest, ACursorDestroyedInItsBatchTakesItBackAndFreesTheFile)
{
    Table other;
    open(other);
    {
        auto holder = std::make_unique<Table>();
        open(*holder);
        // The batch outlives its cursor: holder is reset while the batch is still in scope.
        Batch batch(*holder);
        add(*holder, "Dee");
        // other is refused while holder's batch is open.
        EXPECT_THROW(add(other, "Zed"), Error);
        other.cancel();
        // Destroying the cursor takes its batch back and frees the table.
        holder.reset();
        EXPECT_EQ(content(), before);
        // The batch itself ends at the close of the block, after its commit has thrown.
        EXPECT_THROW(batch.commit(), Error);
    }
    add(other, "Eve");
    // Once freed, other can hold a batch of its own.
    Batch second(other);
    add(other, "Fay");
    second.commit();
    EXPECT_EQ(names(other), QStringList({"Ann", "Bob", "Cid", "Eve", "Fay"}));
}

} // namespace
