#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace vordana::data {

class Statement;

// One SQLite connection. Errors become Error exceptions that name the file.
// Statements are prepared once per connection and kept for the next use of
// the same SQL.
class SqliteDb {
public:
    SqliteDb() = default;
    ~SqliteDb();
    SqliteDb(const SqliteDb &) = delete;
    SqliteDb &operator=(const SqliteDb &) = delete;

    // Opens an existing file for reading and writing; create=true makes it.
    void open(const QString &path, bool create);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    const QString &path() const { return path_; }
    sqlite3 *handle() const { return db_; }

    void exec(const QString &sql);
    QVariant scalar(const QString &sql);
    [[noreturn]] void fail(const QString &what) const;

private:
    friend class Statement;
    sqlite3_stmt *take(const QString &sql);
    void giveBack(const QString &sql, sqlite3_stmt *stmt);

    sqlite3 *db_ = nullptr;
    QString path_;
    QMultiHash<QString, sqlite3_stmt *> prepared_;
};

// One column of a statement's current row, fetched once for several reads
// of it (its type, then its number or text); valid until the statement
// moves. Connections are used by one thread at a time.
class ColumnValue {
public:
    int type() const; // SQLITE_INTEGER and so on
    qint64 toInt64() const;
    double toDouble() const;
    QString toText() const;
    QVariant toVariant() const;

private:
    friend class Statement;
    explicit ColumnValue(sqlite3_value *value) : value_(value) {}
    sqlite3_value *value_;
};

// A prepared statement; reset (and kept by its connection) when it goes out
// of scope.
class Statement {
public:
    Statement(SqliteDb &db, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    void bind(int index, const QVariant &value); // 1-based
    void bindAll(const QVariantList &values);     // from the first place on
    bool step(); // true while a row is available
    void run() { while (step()) {} }
    void reset();
    QVariant column(int index) const; // 0-based
    // A column without the QVariant.
    ColumnValue value(int index) const;
    qint64 columnInt64(int index) const;

private:
    SqliteDb &db_;
    QString sql_;
    sqlite3_stmt *stmt_ = nullptr;
};

QString quoteIdentifier(const QString &name);

} // namespace vordana::data
