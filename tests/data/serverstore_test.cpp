#include "data/aliases.h"
#include "data/serverstore.h"
#include "data/table.h"
#include "data/tablelocation.h"
#include "data/tables.h"
#include "support/teststores.h"
#include "support/testsupport.h"
#include "base/error.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace vordana;
using namespace vordana::data;

namespace {

QStringList names(Table &t)
{
    QStringList out;
    for (t.first(); !t.eof(); t.next())
        out << t.asString("Name");
    return out;
}

TableDef namesTable()
{
    return {"names.db", {{"Name", FieldType::String, 20, ""}}, {}};
}

class PostgresStoreTest : public ::testing::Test {
protected:
    void SetUp() override { server = test::useStore(test::Store::Postgres, dir.path()); }
    QString make(const TableDef &def)
    {
        const QString path = dir.file(def.fileName);
        Table t;
        t.setTableName(path);
        t.createTable(def);
        return path;
    }
    void add(Table &t, const QString &name)
    {
        t.append();
        t.setString("Name", name);
        t.post();
    }
    test::TempDir dir;
    QString server;
};

TEST_F(PostgresStoreTest, TheInstallationsTablesLiveOnTheServerAndPackagesStayFiles)
{
    const QString path = make(namesTable());
    EXPECT_FALSE(QFileInfo::exists(path)) << "no file is made beside the server's table";
    Table t;
    t.setTableName(path);
    t.open();
    EXPECT_TRUE(t.onServer());
    add(t, "amy");
    // Any spelling of the name finds the same table, as on disk.
    Table other;
    other.setDatabaseName(installationAlias);
    other.setTableName("NAMES.DB");
    other.open();
    EXPECT_EQ(names(other), QStringList{"amy"});
    for (const QString &local : {dir.file("ImportFiles/ExpCourses.db"), dir.file("netlessons/netlessons.db"),
                                 QDir::tempPath() + "/elsewhere.db"}) {
        SCOPED_TRACE(local.toStdString());
        EXPECT_FALSE(locateTable(QString(), local).onServer());
    }
    for (const QString &kept : {dir.file("results/7.db"), dir.file("lessons/Grade 3/Week 1.db"), dir.file("Courses.DB")})
        EXPECT_TRUE(locateTable(QString(), kept).onServer()) << kept.toStdString();
}

TEST_F(PostgresStoreTest, AnUnreachableServerIsNamedAndNothingIsMadeInItsPlace)
{
    const QString gone = QStringLiteral("host=%1 dbname=school user=vordana").arg(dir.file("no-server-here"));
    Aliases::instance().setServer(installationAlias, gone);
    Table t;
    t.setTableName(dir.file("Courses.DB"));
    try {
        t.createTable(tables::courses());
        FAIL() << "a table was made without its server";
    } catch (const Error &e) {
        EXPECT_TRUE(e.text().contains(dir.file("no-server-here"))) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains("cannot be reached")) << e.text().toStdString();
    }
    EXPECT_THROW(t.open(), Error);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{});
}

TEST_F(PostgresStoreTest, AnAddressWithAPasswordIsRefusedWithoutShowingIt)
{
    Aliases::instance().setServer(installationAlias, server + " password=hunter2");
    Table t;
    t.setTableName(dir.file("Courses.DB"));
    try {
        t.open();
        FAIL() << "an address with a password was used";
    } catch (const Error &e) {
        EXPECT_TRUE(e.text().contains("password file")) << e.text().toStdString();
        EXPECT_FALSE(e.text().contains("hunter2"));
    }
}

// A server restarted between two answers: the next answer reconnects, is
// stored once, and the user is told so in plain words, once, though every
// open table has its own connection to make again.
TEST_F(PostgresStoreTest, AServerRestartedBetweenPostsIsReconnectedWithoutLosingOrDoubling)
{
    QStringList told;
    server::setReconnectNotice([&](const QString &text) { told << text; });
    Table t, other;
    t.setTableName(make(namesTable()));
    t.open();
    other.setTableName(t.tableName());
    other.open();
    add(t, "before");
    test::testServer().stop();
    test::testServer().start();
    add(t, "after");
    other.refresh();
    server::setReconnectNotice({});
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains("made again")) << told[0].toStdString();
    Table check;
    check.setTableName(t.tableName());
    check.open();
    EXPECT_EQ(names(check), (QStringList{"before", "after"}));
}

// While the server is down a post is refused plainly and stores nothing;
// once it is back, posting again stores the record once.
TEST_F(PostgresStoreTest, APostWhileTheServerIsDownIsRefusedAndStoredOnceWhenRepeated)
{
    Table t;
    t.setTableName(make(namesTable()));
    t.open();
    test::testServer().stop();
    t.append();
    t.setString("Name", "answer");
    try {
        t.post();
        ADD_FAILURE() << "a post without a server was taken";
    } catch (const Error &e) {
        EXPECT_TRUE(e.text().contains("database server")) << e.text().toStdString();
    }
    test::testServer().start();
    t.post();
    Table check;
    check.setTableName(t.tableName());
    check.open();
    EXPECT_EQ(names(check), QStringList{"answer"});
}

// The connection to the server is cut while a post is under way: at the
// record's write, or after the commit, while the table's version is counted
// (which waits on a trigger here). The post is reported stored exactly when
// it was, so nobody repeats an answer the server kept, and nothing is stored
// twice.
struct CutCase {
    const char *where;
    const char *trigger; // a trigger that waits where the cut comes
    bool stored;
};

class PostgresCutTest : public PostgresStoreTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(PostgresCutTest, APostCutOffIsReportedStoredExactlyWhenTheServerKeptIt)
{
    Table t;
    t.setTableName(make(namesTable()));
    t.open();
    add(t, "first");
    Connection admin;
    admin.openServer(server, QString());
    admin.exec("CREATE FUNCTION wait_here() RETURNS trigger LANGUAGE plpgsql AS "
               "'BEGIN PERFORM pg_sleep(60); RETURN NEW; END'");
    admin.exec(QString::fromLatin1(GetParam().trigger));
    std::thread cut([&] {
        Connection watch;
        watch.openServer(server, QString());
        for (int i = 0; i < 600; ++i) {
            const QVariant pid = watch.scalar("SELECT pid FROM pg_stat_activity WHERE wait_event = 'PgSleep'");
            if (pid.isValid()) {
                watch.scalar("SELECT pg_terminate_backend(?)", {pid});
                return;
            }
            QThread::msleep(50);
        }
    });
    bool reportedStored = true;
    try {
        add(t, "second");
    } catch (const Error &e) {
        reportedStored = false;
        EXPECT_TRUE(e.text().contains("was not stored")) << e.text().toStdString();
        t.cancel();
    }
    cut.join();
    EXPECT_EQ(reportedStored, GetParam().stored);
    admin.exec("DROP FUNCTION wait_here() CASCADE");
    Table check;
    check.setTableName(t.tableName());
    check.open();
    const QStringList expected = GetParam().stored ? QStringList{"first", "second"} : QStringList{"first"};
    EXPECT_EQ(names(check), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, PostgresCutTest,
    ::testing::Values(CutCase{"AtTheWrite",
                              "CREATE TRIGGER cut BEFORE INSERT ON \"names.db\" FOR EACH ROW EXECUTE FUNCTION wait_here()",
                              false},
                      CutCase{"AtTheVersionCount",
                              "CREATE TRIGGER cut BEFORE UPDATE OF version ON vordana_tables FOR EACH ROW "
                              "EXECUTE FUNCTION wait_here()",
                              true}),
    [](const ::testing::TestParamInfo<CutCase> &info) { return std::string(info.param.where); });

// A relay between the program and the test server, on a socket folder of
// its own. Once armed, it cuts the program off as the program sends the
// next round trip that holds a COMMIT, and passes that round trip on to the
// server only half a second later: the program never hears the answer, and
// while it asks after the commit the server may still be working on it.
class CuttingRelay {
public:
    explicit CuttingRelay(const QString &serverFolder)
        : listening_(socket(AF_UNIX, SOCK_STREAM, 0)), server_(address(serverFolder))
    {
        const sockaddr_un own = address(dir_.path());
        if (bind(listening_, reinterpret_cast<const sockaddr *>(&own), sizeof own) != 0 || listen(listening_, 8) != 0)
            throw std::runtime_error("the relay cannot listen");
        thread_ = std::thread([this] { relay(); });
    }
    ~CuttingRelay()
    {
        stop_ = true;
        thread_.join();
        close(listening_);
    }
    QString folder() const { return dir_.path(); }
    void arm() { armed_ = true; }

private:
    static sockaddr_un address(const QString &folder)
    {
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        const QByteArray path = (folder + "/.s.PGSQL.5432").toUtf8();
        std::strncpy(a.sun_path, path.constData(), sizeof a.sun_path - 1);
        return a;
    }
    static QByteArray receive(int from)
    {
        char buffer[65536];
        const ssize_t n = read(from, buffer, sizeof buffer);
        return n > 0 ? QByteArray(buffer, int(n)) : QByteArray();
    }
    static bool send(int to, const QByteArray &bytes)
    {
        for (qsizetype done = 0; done < bytes.size();) {
            const ssize_t w = write(to, bytes.constData() + done, size_t(bytes.size() - done));
            if (w <= 0)
                return false;
            done += w;
        }
        return true;
    }
    void relay()
    {
        std::vector<std::pair<int, int>> pairs; // program's end, server's end
        struct Held {
            int server = -1;
            QByteArray bytes;
            QElapsedTimer since;
        } held;
        while (!stop_) {
            if (held.server >= 0 && held.since.elapsed() >= 500) {
                send(held.server, held.bytes);
                close(held.server);
                held.server = -1;
            }
            std::vector<pollfd> fds{{listening_, POLLIN, 0}};
            for (const auto &[program, server] : pairs) {
                fds.push_back({program, POLLIN, 0});
                fds.push_back({server, POLLIN, 0});
            }
            if (poll(fds.data(), fds.size(), 20) <= 0)
                continue;
            std::vector<std::pair<int, int>> kept;
            for (size_t i = 0; i < pairs.size(); ++i) {
                const auto [program, server] = pairs[i];
                bool open = true;
                if (fds[1 + 2 * i].revents) {
                    const QByteArray bytes = receive(program);
                    if (bytes.contains("COMMIT") && armed_.exchange(false)) {
                        close(program);
                        held = {server, bytes, {}};
                        held.since.start();
                        continue;
                    }
                    open = !bytes.isEmpty() && send(server, bytes);
                }
                if (open && fds[2 + 2 * i].revents) {
                    const QByteArray bytes = receive(server);
                    open = !bytes.isEmpty() && send(program, bytes);
                }
                if (open) {
                    kept.push_back(pairs[i]);
                } else {
                    close(program);
                    close(server);
                }
            }
            pairs = kept;
            if (fds[0].revents) {
                const int program = accept(listening_, nullptr, nullptr);
                const int server = socket(AF_UNIX, SOCK_STREAM, 0);
                if (connect(server, reinterpret_cast<const sockaddr *>(&server_), sizeof server_) == 0) {
                    pairs.push_back({program, server});
                } else {
                    close(program);
                    close(server);
                }
            }
        }
        for (const auto &[program, server] : pairs) {
            close(program);
            close(server);
        }
        if (held.server >= 0)
            close(held.server);
    }

    test::TempDir dir_;
    int listening_;
    sockaddr_un server_;
    std::atomic<bool> armed_{false};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// The connection broke before the answer to a commit came: the program
// connects again, asks the server (waiting while the commit is still under
// way there), and reports the post stored, so the answer is neither lost
// nor given a second time.
TEST_F(PostgresStoreTest, ACommitWhoseAnswerNeverCameIsLookedUpAndCountsAsStored)
{
    CuttingRelay relay(test::testServer().socketFolder());
    const QString database = QRegularExpression("dbname=(\\S+)").match(server).captured(1);
    Aliases::instance().setServer(installationAlias,
                                  QStringLiteral("host=%1 dbname=%2 user=vordana").arg(relay.folder(), database));
    QStringList told;
    server::setReconnectNotice([&](const QString &text) { told << text; });
    Table t;
    t.setTableName(make(namesTable()));
    t.open();
    add(t, "first");
    relay.arm();
    EXPECT_NO_THROW(add(t, "second"));
    server::setReconnectNotice({});
    EXPECT_EQ(told.size(), 1) << "the user hears that the connection was made again";
    Table check;
    check.setTableName(t.tableName());
    check.open();
    EXPECT_EQ(names(check), (QStringList{"first", "second"}));
}

} // namespace
