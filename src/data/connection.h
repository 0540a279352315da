#pragma once

#include <QByteArrayList>
#include <QHash>
#include <QString>
#include <QVariant>

#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;
struct pg_conn;
struct pg_result;

namespace vordana::data {

class Statement;

// One connection to where a table lives: a SQLite table file, or a table on
// a PostgreSQL server. Errors become Error exceptions that name the file or
// the server's table. Statements are written once for both, with '?' for
// each bound value; on a file they are prepared once per connection and kept
// for the next use of the same SQL.
class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Opens an existing file for reading and writing; create=true makes it.
    void open(const QString &path, bool create);
    // Connects to the server that conninfo names (a postgresql:// URL or
    // libpq's key=value form), for the table called name there. Throws
    // Error naming the server when it cannot be reached.
    void openServer(const QString &conninfo, const QString &name);
    void close();
    bool isOpen() const { return db_ != nullptr || pg_ != nullptr; }
    bool isServer() const { return pg_ != nullptr; }
    // The file's path, or the table's name on the server.
    const QString &path() const { return path_; }
    sqlite3 *handle() const { return db_; } // files only

    void exec(const QString &sql);
    // Begins a write transaction. A file's write lock is taken at the start,
    // so a writer waits (or is refused) before it reads; a server locks the
    // rows it writes, and tells the transaction's number with the first
    // read, so that a commit whose answer is lost can be looked up.
    void beginWrite();
    // On a server, sql goes with the next statement sent, in one round trip,
    // and an error of it surfaces there; on a file it runs now. For what a
    // write or read needs done before its next result: its BEGIN or
    // SAVEPOINT, or a write inside the transaction.
    void execLater(const QString &sql);
    // Runs sql and drops any error: for taking back a transaction that
    // failed, where the first error is the one to report.
    void execQuietly(const QString &sql);
    // Ends the write transaction durably. On a server the table's version
    // is counted up after it in the same round trip (see othersWrote()),
    // and a commit whose answer was lost is looked up by the write's number.
    void commit();
    QVariant scalar(const QString &sql, const QVariantList &binds = {});
    bool inTransaction() const;
    [[noreturn]] void fail(const QString &what) const;

    // Several reads that see one state of the table; inside a transaction
    // they see its writes too.
    void beginRead();
    void endRead();
    void abandonRead();
    // Whether someone else committed to the table since markSeen(); a
    // connection's own commits do not count. On a server the version is
    // read with the next statement sent.
    void markSeen();
    bool othersWrote();
    // The highest auto-increment number handed out in the table, kept in the
    // same transaction as the record that took it.
    qint64 handedOut();
    void setHandedOut(qint64 number);

private:
    friend class Statement;
    friend class ColumnValue;
    sqlite3_stmt *take(const QString &sql);
    void giveBack(const QString &sql, sqlite3_stmt *stmt);
    // A statement for the server, with libpq's numbered marks.
    struct Pending {
        QByteArray sql;
        QByteArrayList values;
        QList<bool> nulls;
        // What the result tells, kept when it comes: the write's number, or
        // the table's version as this connection has seen it.
        enum class Keep { Nothing, WriteNumber, SeenVersion } keep = Keep::Nothing;
    };
    static Pending pending(const QString &sql, const QByteArrayList &values = {}, const QList<bool> &nulls = {});
    pg_result *run(const QString &sql, const QByteArrayList &values, const QList<bool> &nulls);
    std::vector<pg_result *> sendWaiting();
    std::vector<pg_result *> sendTogether(const QList<Pending> &statements);
    void clearResults(const std::vector<pg_result *> &results) const;
    bool connectionLost() const;
    void reconnect();
    bool storedAfterAll();
    [[noreturn]] void failServer(const QString &what, pg_result *result) const;
    qint64 version();

    sqlite3 *db_ = nullptr;
    pg_conn *pg_ = nullptr;
    QString path_;
    QString server_;
    QMultiHash<QString, sqlite3_stmt *> prepared_;
    QList<Pending> waiting_; // server statements to go with the next one sent
    qint64 seen_ = -1;
    qint64 writeNumber_ = 0; // the server's number of the write under way, once told
    int reads_ = 0; // reads begun on the server, for the outermost's transaction
};

// One column of a statement's current row, fetched once for several reads
// of it (its type, then its number or text); valid until the statement
// moves. Connections are used by one thread at a time.
class ColumnValue {
public:
    int type() const; // SQLITE_INTEGER and so on, for both stores
    qint64 toInt64() const;
    double toDouble() const;
    QString toText() const;
    QVariant toVariant() const;

private:
    friend class Statement;
    explicit ColumnValue(sqlite3_value *value) : value_(value) {}
    ColumnValue(pg_result *result, int row, int column) : result_(result), row_(row), column_(column) {}
    sqlite3_value *value_ = nullptr;
    pg_result *result_ = nullptr;
    int row_ = 0;
    int column_ = 0;
};

// A statement; reset (and kept by its connection) when it goes out of scope.
// On a server it runs at its first step and keeps its rows until then.
class Statement {
public:
    Statement(Connection &db, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    void bind(int index, const QVariant &value); // 1-based
    void bindAll(const QVariantList &values);     // from the first place on
    bool step(); // true while a row is available
    void run() { while (step()) {} }
    // A write whose rows are not read: on a server inside a transaction it
    // goes with the connection's next statement (see execLater), otherwise
    // it runs now.
    void runLater();
    void reset();
    QVariant column(int index) const; // 0-based
    // A column without the QVariant.
    ColumnValue value(int index) const;
    qint64 columnInt64(int index) const;

private:
    Connection &db_;
    QString sql_;
    sqlite3_stmt *stmt_ = nullptr;
    QByteArrayList values_;
    QList<bool> nulls_;
    pg_result *result_ = nullptr;
    int row_ = -1;
};

QString quoteIdentifier(const QString &name);

} // namespace vordana::data
